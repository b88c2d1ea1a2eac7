// FigureToJson.
#include "app/figure_json.h"

#include "model/fields.h"

namespace ov {

namespace {

using Json = nlohmann::ordered_json;

Json Pair(Vec2 v) {
    return Json::array({v.x, v.y});
}

Json Slots(const StepSlots& slots) {
    Json out = Json::array();
    for (int slot = 1; slot <= kSlots; ++slot)
        out.push_back(Json::array({slots[slot].kind, slots[slot].index}));
    return out;
}

}  // namespace

Json FigureToJson(const Figure& fig, const Settings& settings,
                  const std::vector<std::string>& panel, const RecordingAlerts& alerts) {
    Json out;
    out["title"] = FileTitle(settings.CurrentFile);
    out["dp"] = settings.dp;
    out["maxOfX"] = settings.MaxOfX;
    out["maxOfY"] = settings.MaxOfY;
    out["nofDrawCycle"] = fig.NofDrawCycle;
    out["locusSW"] = settings.LocusSW;
    out["measureDigits"] = settings.MeasureDigits;
    out["dragPoint"] = settings.DragPoint;

    Json steps = Json::array();
    for (int k = 1; k <= fig.StepCount; ++k) {
        steps.push_back({{"index", k},
                         {"code", fig.StepCode[k].View()},
                         {"inputs", Slots(fig.StepInputs[k])},
                         {"outputs", Slots(fig.StepOutputs[k])},
                         {"stepChk", fig.StepChk[k]},
                         {"rev", fig.StepRev[k]}});
    }
    out["steps"] = std::move(steps);

    Json numbers = Json::array();
    for (int i = 1; i <= fig.Counts[KindNumber]; ++i) {
        const NumberRec& n = fig.Numbers[i];
        numbers.push_back({{"index", i},
                           {"name", n.name.View()},
                           {"value", n.value},
                           {"chk", n.chk},
                           {"attr", n.attr},
                           {"formula", n.formula.View()}});
    }
    out["numbers"] = std::move(numbers);

    Json points = Json::array();
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        const PointRec& p = fig.Points[i];
        points.push_back({{"index", i},
                          {"name", p.name.View()},
                          {"x", p.x},
                          {"y", p.y},
                          {"chk", p.chk},
                          {"color", p.color},
                          {"locusColor", p.locusColor},
                          {"attr1", p.attr1},
                          {"attr2", p.attr2},
                          {"bindKind", p.bindKind},
                          {"bindIndex", p.bindIndex},
                          {"param", p.param}});
    }
    out["points"] = std::move(points);

    Json lines = Json::array();
    for (int i = 1; i <= fig.Counts[KindLine]; ++i) {
        const LineRec& l = fig.Lines[i];
        lines.push_back({{"index", i},
                         {"name", l.name.View()},
                         {"lineKind", l.lineKind},
                         {"p1", Pair(l.p1)},
                         {"p2", Pair(l.p2)},
                         {"dir", Pair(l.dir)},
                         {"chk", l.chk},
                         {"color", l.color},
                         {"locusColor", l.locusColor}});
    }
    out["lines"] = std::move(lines);

    Json circles = Json::array();
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i) {
        const CircleRec& c = fig.Circles[i];
        circles.push_back({{"index", i},
                           {"name", c.name.View()},
                           {"center", Pair(c.center)},
                           {"radius", c.radius},
                           {"chk", c.chk},
                           {"color", c.color},
                           {"locusColor", c.locusColor}});
    }
    out["circles"] = std::move(circles);

    out["panel"] = panel;
    out["loci"] = {{"points", fig.LocusCount[KindPoint]},
                   {"lines", fig.LocusCount[KindLine]},
                   {"circles", fig.LocusCount[KindCircle]}};

    Json events = Json::array();
    for (const RecordingAlerts::Event& e : alerts.events) {
        if (e.beep)
            events.push_back({{"beep", true}});
        else
            events.push_back({{"message", e.message}});
    }
    out["alerts"] = std::move(events);
    return out;
}

}  // namespace ov
