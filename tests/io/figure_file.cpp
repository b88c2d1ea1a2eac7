// Figures built in code as construction file descriptions.
#include "io/figure_file.h"

#include <string>
#include <vector>

namespace ov::testing {

namespace {

std::vector<ObjRef> Slots(const StepSlots& slots) {
    return {slots.begin() + 1, slots.end()};
}

}  // namespace

ConstructionFile FileOf(const Figure& fig) {
    ConstructionFile f;
    for (int k = 1; k <= fig.StepCount; ++k) {
        f.steps.push_back(
            {fig.StepCode[k].Str(), Slots(fig.StepInputs[k]), Slots(fig.StepOutputs[k])});
        if (fig.StepRev[k] != 0) f.rev.push_back(k);
    }
    for (int i = 1; i <= fig.Counts[KindNumber]; ++i) {
        const NumberRec& n = fig.Numbers[i];
        f.numbers.push_back({.value = n.value,
                             .chk = n.chk,
                             .name = n.name.Str(),
                             .formula = n.formula.Str(),
                             .attr = n.attr});
    }
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        const PointRec& p = fig.Points[i];
        f.points.push_back({.x = p.x,
                            .y = p.y,
                            .color = p.color,
                            .locusColor = p.locusColor,
                            .chk = p.chk,
                            .attr1 = p.attr1,
                            .attr2 = p.attr2,
                            .bindKind = p.bindKind,
                            .bindIndex = p.bindIndex,
                            .param = p.param,
                            .name = p.name.Str()});
    }
    for (int i = 1; i <= fig.Counts[KindLine]; ++i) {
        const LineRec& l = fig.Lines[i];
        f.lines.push_back({.p1 = l.p1,
                           .p2 = l.p2,
                           .chk = l.chk,
                           .lineKind = l.lineKind,
                           .dir = l.dir,
                           .color = l.color,
                           .locusColor = l.locusColor,
                           .name = l.name.Str()});
    }
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i) {
        const CircleRec& c = fig.Circles[i];
        f.circles.push_back({.center = c.center,
                             .radius = c.radius,
                             .chk = c.chk,
                             .color = c.color,
                             .locusColor = c.locusColor,
                             .name = c.name.Str()});
    }
    for (std::size_t c = 4; c < fig.Counts.size(); ++c)
        f.extraCounts[c - 4] = fig.Counts[c];
    return f;
}

}  // namespace ov::testing
