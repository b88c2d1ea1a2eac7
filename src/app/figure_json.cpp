// FigureToJson.
#include "app/figure_json.h"

#include <tuple>

#include "model/fields.h"
#include "model/record_layout.h"

namespace ov {

namespace {

using Json = nlohmann::ordered_json;

// A position becomes the two-element array [x, y].
Json Pair(Vec2 v) {
    return Json::array({v.x, v.y});
}

// There is one overload per member type, picked by the type ForEachField hands over; each writes
// under the spec's key, so a record's keys follow its field list.
void AddField(Json& record, const FieldSpec& f, double v) {
    record[std::string(f.key)] = v;
}
void AddField(Json& record, const FieldSpec& f, Vec2 v) {
    record[std::string(f.key)] = Pair(v);
}
void AddField(Json& record, const FieldSpec& f, i16 v) {
    record[std::string(f.key)] = v;
}
template <int Width>
void AddField(Json& record, const FieldSpec& f, const FixedText<Width>& text) {
    record[std::string(f.key)] = text.View();
}
// A number's name and formula, which the file joins into one text, apart.
template <class NameText, class FormulaText>
void AddField(Json& record, const FieldSpec&,
              const std::tuple<NameText&, FormulaText&>& nameFormula) {
    // The spec's key is not used, so the pair always lands under the fixed keys "name" and
    // "formula".
    record["name"] = std::get<0>(nameFormula).View();
    record["formula"] = std::get<1>(nameFormula).View();
}

// Writes slots 1 to kSlots in order, each as a [kind, index] pair; slot 0 is left out.
Json Slots(const StepSlots& slots) {
    Json out = Json::array();
    for (int slot = 1; slot <= kSlots; ++slot)
        out.push_back(Json::array({slots[slot].kind, slots[slot].index}));
    return out;
}

}  // namespace

Json FigureToJson(const Figure& fig, const Settings& settings,
                  const std::vector<std::string>& panel, const RecordingAlerts& alerts) {
    // ordered_json keeps keys in insertion order, so the order of the assignments below is the
    // order of the printed object.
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
    // Steps are 1-based, so entry 0 of the step arrays is not emitted.
    for (int k = 1; k <= fig.StepCount; ++k) {
        steps.push_back({{"index", k},
                         {"code", fig.StepCode[k].View()},
                         {"inputs", Slots(fig.StepInputs[k])},
                         {"outputs", Slots(fig.StepOutputs[k])},
                         {"stepChk", fig.StepChk[k]},
                         {"rev", fig.StepRev[k]}});
    }
    out["steps"] = std::move(steps);

    // The records under their members' names, in the order the file stores them.
    ForEachObjectTable(fig, [&out, &fig](i16 kind, const auto& table, const auto& fields) {
        // The table name is looked up by kind, so kind must lie in 0 to 3 and the kinds must
        // follow this order.
        static constexpr const char* kTables[] = {"numbers", "points", "lines", "circles"};
        Json records = Json::array();
        // Writes records 1 to Counts[kind] and skips record 0, so each record's index is its
        // position in the table.
        for (int i = 1; i <= fig.Counts[kind]; ++i) {
            Json record = {{"index", i}};
            ForEachField(fields, table[i], [&record](const FieldSpec& f, const auto& member) {
                AddField(record, f, member);
                return true;
            });
            records.push_back(std::move(record));
        }
        out[kTables[kind]] = std::move(records);
        return true;
    });

    out["panel"] = panel;
    // Only the locus count of each kind is written here.
    out["loci"] = {{"points", fig.LocusCount[KindPoint]},
                   {"lines", fig.LocusCount[KindLine]},
                   {"circles", fig.LocusCount[KindCircle]}};

    Json events = Json::array();
    // Each event becomes an object with a single key: a beep drops its message, and any other
    // event keeps only its message.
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
