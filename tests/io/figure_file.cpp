// Figures built in code as construction file descriptions, field for field through the
// record layout.
#include "io/figure_file.h"

#include <string>
#include <tuple>
#include <vector>

#include "model/record_layout.h"

namespace ov::testing {

namespace {

std::vector<ObjRef> Slots(const StepSlots& slots) {
    return {slots.begin() + 1, slots.end()};
}

// A field of a record into the same field of its description.
void Assign(double& to, double from) {
    to = from;
}
void Assign(Vec2& to, Vec2 from) {
    to = from;
}
void Assign(int& to, i16 from) {
    to = from;
}
template <int Width>
void Assign(std::string& to, const FixedText<Width>& from) {
    to = from.Str();
}
template <class NameText, class FormulaText>
void Assign(std::tuple<std::string&, std::string&> to,
            const std::tuple<NameText&, FormulaText&>& from) {
    Assign(std::get<0>(to), std::get<0>(from));
    Assign(std::get<1>(to), std::get<1>(from));
}

// The records of one table, every field the layout lists.
template <class Desc, class Rec, class Fields>
std::vector<Desc> Described(const std::vector<Rec>& table, int count, const Fields& fields) {
    std::vector<Desc> out(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i)
        std::apply(
            [&](const auto&... row) {
                (Assign(row.member(out[i - 1]), row.member(table[i])), ...);
            },
            fields);
    return out;
}

}  // namespace

ConstructionFile FileOf(const Figure& fig) {
    ConstructionFile f;
    for (int k = 1; k <= fig.StepCount; ++k) {
        f.steps.push_back(
            {fig.StepCode[k].Str(), Slots(fig.StepInputs[k]), Slots(fig.StepOutputs[k])});
        if (fig.StepRev[k] != 0) f.rev.push_back(k);
    }
    f.numbers = Described<FileNumber>(fig.Numbers, fig.Counts[KindNumber], kNumberFields);
    f.points = Described<FilePoint>(fig.Points, fig.Counts[KindPoint], kPointFields);
    f.lines = Described<FileLine>(fig.Lines, fig.Counts[KindLine], kLineFields);
    f.circles = Described<FileCircle>(fig.Circles, fig.Counts[KindCircle], kCircleFields);
    for (std::size_t c = 4; c < fig.Counts.size(); ++c)
        f.extraCounts[c - 4] = fig.Counts[c];
    return f;
}

}  // namespace ov::testing
