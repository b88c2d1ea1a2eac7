// The checks of orvanta-cli check: one row per kind of finding, each over the file as stored,
// the figure as the load left it and where the file's fields lie.
#include "ui/file_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <type_traits>

#include "engine/formula.h"
#include "engine/intersection_steps.h"
#include "engine/recompute.h"
#include "model/fields.h"
#include "model/record_layout.h"
#include "render/figure_drawing.h"
#include "ui/headless_app.h"

namespace ov {

namespace {

// The drawing area of the load, as orvanta-cli's other commands have it.
constexpr int kAreaWidth = 640;
// Passed to StartUp before the load, so the full redraw that follows the load runs on an area of
// this size.
constexpr int kAreaHeight = 480;

// The shared state of every check: the figure twice (read straight from the file, and as the load
// and redraw left it), the layout that ties each field to a line, and the findings list that
// checks append to. It holds only references, so it must not outlive the locals of
// CheckConstructionFile it is built from.
struct Scan {
    const Figure& file;  // as the file stores it
    Figure& shown;       // after the load and its full redraw
    const FileLayout& layout;
    std::vector<CheckFinding>& out;

    // Where a field stands in the file; null when the file has no such field.
    const FieldAt* Find(const ReadPlace& p) const {
        // A linear search that compares all four parts of the place and returns the first field
        // that matches.
        for (const FieldAt& f : layout.fields)
            if (f.place.section == p.section && f.place.index == p.index &&
                f.place.slot == p.slot && f.place.field == p.field)
                return &f;
        return nullptr;
    }
    int LineOf(const ReadPlace& p) const {
        const FieldAt* f = Find(p);
        // 0 is the line for a place the layout does not list, and the final sort puts such
        // findings after every located one.
        return f ? f->line : 0;
    }
    void Add(const ReadPlace& p, std::string text) { out.push_back({LineOf(p), std::move(text)}); }
};

const char* KindWord(i16 kind) {
    static constexpr const char* kWords[] = {"number", "point", "line", "circle"};
    // The table is indexed by the kind itself, so the four words follow the order of the kind
    // constants. Any kind outside KindNumber to KindCircle reads as "object".
    return kind >= KindNumber && kind <= KindCircle ? kWords[kind] : "object";
}

std::string Plural(int n, const char* word) {
    // Plural(1, "point") gives "1 point"; Plural(0, "point") and Plural(3, "point") give "0
    // points" and "3 points".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string Times(int n) {
    // 1 gives "once", 2 gives "twice" and 5 gives "5 times".
    return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times";
}

std::string Num(double v) {
    char text[32];
    // Six significant digits: 0.25 stays "0.25" and 1234567 becomes "1.23457e+06". 32 characters
    // hold any such text.
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// "point 3 "C"", with the name the program shows for an object the file holds.
std::string ObjText(const Figure& fig, ObjRef ref) {
    std::string text = std::string(KindWord(ref.kind)) + " " + std::to_string(ref.index);
    // An index the table does not hold gets no name lookup, only kind and index, as in "point 9"
    // for a file with 5 points.
    if (ref.index < 1 || ref.index > TableCount(fig, ref.kind)) return text;
    const std::string name = GetObjName(fig, ref);
    return name.empty() ? text : text + " \"" + name + "\"";
}

std::string StepText(const Figure& fig, int s) {
    // There is no bounds check, so callers pass a step between 1 and StepCount.
    return "step " + std::to_string(s) + " (\"" + fig.StepCode[s].Str() + "\")";
}

// The first step that writes ref; 0 when none does.
int MakerOf(const Figure& fig, ObjRef ref) {
    // Steps are scanned in order and each step's slots from 1, so a ref written by steps 2 and 5
    // gives 2.
    for (int s = 1; s <= fig.StepCount; ++s)
        for (int k = 1; k <= kSlots; ++k)
            if (fig.StepOutputs[s][k] == ref) return s;
    return 0;
}

// Why ref gives step s nothing to work with: no earlier step makes it and no entry of the
// file holds it defined. Empty when it is provided.
std::string Unprovided(const Figure& fig, ObjRef ref, int s) {
    // An index of 0 or below names nothing at all.
    if (ref.index < 1) return ", which is no object";
    const int maker = MakerOf(fig, ref);
    // An earlier maker provides the object whatever the file stores.
    if (maker > 0 && maker < s) return {};
    const bool held = ref.index <= TableCount(fig, ref.kind);
    // A held object is provided by its stored value when that value is defined (chk nonzero), or
    // when a later step also makes it.
    if (held && (maker > 0 || GetObjChk(fig, ref) != 0)) return {};
    if (held) return ", which no step makes and the file stores as undefined (chk 0)";
    // From here the index lies beyond the table. For example, point 7 read by step 2, made only by
    // step 4, in a file with 5 points, gives ", which only the later step 4 makes and the file
    // does not hold (it has 5 points)".
    const std::string count =
        " (it has " + Plural(TableCount(fig, ref.kind), KindWord(ref.kind)) + ")";
    if (maker > 0)
        return ", which only the later step " + std::to_string(maker) +
               " makes and the file does not hold" + count;
    return ", which no step makes and the file does not hold" + count;
}

void UnknownCodes(Scan& c) {
    for (int s = 1; s <= c.file.StepCount; ++s) {
        // Only steps whose code was classified as Unknown are reported here; the other checks skip
        // such steps.
        if (c.file.StepOps[s] != StepOp::Unknown) continue;
        const std::string code = c.file.StepCode[s].Str();
        std::string text = "step " + std::to_string(s) + ": ";
        text += code.empty() ? "empty step code" : "unknown step code \"" + code + "\"";
        text += "; the step does nothing";
        std::string upper = code;
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The hint is added only when upper-casing changes the code and the upper-case form
        // classifies as a known code.
        if (upper != code && ClassifyStepCode(upper) != StepOp::Unknown)
            text += " (codes are case-sensitive: \"" + upper + "\"?)";
        // The finding is placed at the step's code field, so it carries the line that code stands
        // on.
        c.Add({ReadSection::StepCode, s}, text);
    }
}

// Slots the code reads or writes with the wrong kind or nothing in them, inputs that nothing
// provides, and formula operands that nothing provides.
void StepSlots(Scan& c) {
    const Figure& f = c.file;
    for (int s = 1; s <= f.StepCount; ++s) {
        // InfoOf supplies the kind letters of the inputs and outputs that the step's operation
        // uses.
        const StepInfo& info = InfoOf(f.StepOps[s]);
        if (info.op == StepOp::Unknown) continue;
        for (int k = 1; k <= kSlots; ++k) {
            const ObjRef ref = f.StepInputs[s][k];
            const ReadPlace at{ReadSection::StepInput, s, k, ReadField::Kind};
            const std::string slot = StepText(f, s) + " input " + std::to_string(k);
            // Only slots within the operation's inputs are kind-checked. A filled slot beyond them
            // is still checked for whether something provides it.
            if (k <= static_cast<int>(info.inputs.size())) {
                const i16 want = KindOfLetter(info.inputs[k - 1]);
                if (ref.Empty() || ref.kind != want) {
                    c.Add(at, slot + (ref.Empty() ? " is empty" : " names " + ObjText(f, ref)) +
                                  ", but the step reads a " + KindWord(want) + " there");
                    // A wrong or empty slot gets this one finding and is not also checked for
                    // provision.
                    continue;
                }
            }
            if (ref.Empty()) continue;
            const std::string why = Unprovided(f, ref, s);
            if (!why.empty()) c.Add(at, slot + " names " + ObjText(f, ref) + why);
        }
        // Outputs are checked for kind only, and an empty output slot is allowed.
        for (int k = 1; k <= static_cast<int>(info.outputs.size()); ++k) {
            const ObjRef ref = f.StepOutputs[s][k];
            const i16 want = KindOfLetter(info.outputs[k - 1]);
            if (!ref.Empty() && ref.kind != want)
                c.Add({ReadSection::StepOutput, s, k, ReadField::Kind},
                      StepText(f, s) + " output " + std::to_string(k) + " names " +
                          ObjText(f, ref) + ", but the step makes a " + KindWord(want) + " there");
        }
        const ObjRef result = f.StepOutputs[s][1];
        // Only a CALC step whose first output is a number the table holds has a formula to check.
        // That formula is the one stored with the number.
        if (info.op != StepOp::CALC || result.kind != KindNumber || !RefInTable(f, result))
            continue;
        const std::string formula = f.Numbers[result.index].formula.Str();
        std::size_t from = 0;
        // The formula is split at each operator character. The condition uses <= so the piece
        // after the last operator is read too. An empty piece, from two operators in a row or one
        // at an end, is skipped. For example, "N1+N2" gives the tokens "N1" and "N2".
        while (from <= formula.size()) {
            std::size_t to = from;
            while (to < formula.size() && !IsFormulaOperator(formula[to]))
                ++to;
            const std::string_view token = Trim(std::string_view(formula).substr(from, to - from));
            // This skips the operator that ended the token. After the last piece, from exceeds the
            // size and ends the loop.
            from = to + 1;
            if (token.empty()) continue;
            const ObjRef operand{KindNumber, OperandIndex(token)};
            std::string why;
            // An index of 0 is reported as naming no number, and a negative index or one above
            // MaxOfObj as unusable. Any other index is checked like an input, against the steps
            // before s.
            if (operand.index == 0)
                why =
                    " names no number and counts as 0 (an operand is a letter and a number "
                    "index, such as N1)";
            else if (operand.index < 0 || operand.index > f.MaxOfObj)
                why = " names no number, so the formula cannot be evaluated";
            else if (const std::string no = Unprovided(f, operand, s); !no.empty())
                why = " names " + ObjText(f, operand) + no;
            if (!why.empty())
                c.Add({ReadSection::Number, result.index, 0, ReadField::Text},
                      StepText(f, s) + " formula operand \"" + std::string(token) + "\"" + why);
        }
    }
}

// A movable point on a line or circle is placed by the chk analysis before any step runs, on
// its carrier as the file stores it; a step-made carrier stored otherwise than computed can
// cut its param there for good.
void BoundPoints(Scan& c) {
    for (int j = 1; j <= TableCount(c.file, KindPoint); ++j) {
        const PointRec& stored = c.file.Points[j];
        // Only points with a nonzero attr2 that are bound to a line or a circle are examined.
        if (stored.attr2 == 0 || (stored.bindKind != KindLine && stored.bindKind != KindCircle))
            continue;
        const ObjRef carrier{stored.bindKind, stored.bindIndex};
        const ObjRef point{KindPoint, static_cast<i16>(j)};
        const int maker = MakerOf(c.file, carrier);
        const ReadPlace at{ReadSection::Point, j, 0, ReadField::Param};
        // A carrier that no step makes and the table does not hold gives the point nothing to be
        // placed on.
        if (maker == 0 && carrier.index > TableCount(c.file, carrier.kind)) {
            c.Add({ReadSection::Point, j, 0, ReadField::BindIndex},
                  ObjText(c.shown, point) + " is bound to " + ObjText(c.file, carrier) +
                      ", which no step makes and the file does not hold; the point is never "
                      "drawn");
            continue;
        }
        // Where the point would be on the carrier as computed, from its param as stored.
        PointRec there = stored;
        RecordingAlerts quiet;
        PlaceBoundPoint(c.shown, there, quiet);
        const PointRec& now = c.shown.Points[j];
        // The tolerance grows with the size of the coordinates: at (1000, 0) it is about 1e-6.
        const double scale = 1 + std::abs(there.x) + std::abs(there.y);
        // Both placings must be defined for a difference to count.
        const bool moved = now.chk != 0 && there.chk != 0 &&
                           std::hypot(now.x - there.x, now.y - there.y) > 1e-9 * scale;
        // A moved point on a step-made carrier has had its param recomputed from the stale stored
        // carrier.
        if (moved && maker > 0) {
            c.Add(at, ObjText(c.shown, point) + " loses its place: the load puts it on " +
                          ObjText(c.file, carrier) + " as the file stores it, before step " +
                          std::to_string(maker) + " computes the " + KindWord(carrier.kind) +
                          ", so its param " + Num(stored.param) + " becomes " + Num(now.param) +
                          "; store " + ObjText(c.file, carrier) +
                          " as computed (orvanta-cli dump lists it)");
        } else if (there.param != stored.param && carrier.kind == KindLine) {
            c.Add(at, ObjText(c.shown, point) + ": param " + Num(stored.param) +
                          " lies beyond the end of " + ObjText(c.file, carrier) +
                          "; the load moves the point to that end (param " + Num(there.param) +
                          ") with a beep");
        }
    }
}

ReadSection SectionOf(i16 kind) {
    static constexpr ReadSection kSections[] = {ReadSection::Number, ReadSection::Point,
                                                ReadSection::Line, ReadSection::Circle};
    // This indexes by kind without a check, so callers pass only kinds that come from the object
    // tables.
    return kSections[kind];
}

// Calls visit(ref, spec, member) for every field of every object the file holds, as the
// record layout lists them.
template <class Visit>
void ForEachStoredField(const Figure& fig, Visit&& visit) {
    // Each table is walked from index 1 to its count, so an object's ref index equals its table
    // index. Both inner callbacks return true on every call.
    ForEachObjectTable(fig, [&](i16 kind, const auto& table, const auto& fields) {
        for (int i = 1; i <= TableCount(fig, kind); ++i)
            ForEachField(fields, table[i], [&](const FieldSpec& spec, const auto& member) {
                visit(ObjRef{kind, static_cast<i16>(i)}, spec, member);
                return true;
            });
        return true;
    });
}

void Colours(Scan& c) {
    ForEachStoredField(c.file, [&](ObjRef ref, const FieldSpec& spec, const auto& member) {
        // Only i16 fields can hold colour numbers, and the comparisons below are compiled only for
        // them.
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, i16>) {
            const bool locus = spec.field == ReadField::LocusColor;
            // Any other field, or a colour from 0 to kPaletteEntries - 1, passes. So -1 is always
            // reported, and so is kPaletteEntries itself.
            if ((spec.field != ReadField::Color && !locus) ||
                (member >= 0 && member < kPaletteEntries))
                return;
            const std::string n = std::to_string(member);
            c.Add({SectionOf(ref.kind), ref.index, 0, spec.field},
                  ObjText(c.shown, ref) + (locus ? ": locus color " : ": color ") + n +
                      " is outside the palette (0 to " + std::to_string(kPaletteEntries - 1) +
                      "); " + (locus ? "each trace" : "drawing it") + " shows a message box \"" +
                      n + "\" and " + (locus ? "is black" : "paints black"));
        }
    });
}

// Texts longer than their field. A name the program replaces by a caption does not matter.
void CutTexts(Scan& c) {
    auto cut = [&](const FieldAt& at, const std::string& what, std::string_view written,
                   std::string_view kept, int width) {
        // Trailing blanks are trimmed from the written text first, so padding alone never counts
        // as a cut.
        if (TrimRight(written) == kept) return;
        c.Add(at.place, what + " \"" + std::string(written) + "\" is cut to its " +
                            std::to_string(width) + " characters: \"" + std::string(kept) + "\"");
    };
    ForEachStoredField(c.file, [&](ObjRef ref, const FieldSpec& spec, const auto&) {
        // A NameFormula field holds the name and the formula separated by "@", with the name
        // first.
        const bool nameFormula = spec.type == FieldType::NameFormula;
        if (spec.type != FieldType::Name && !nameFormula) return;
        const FieldAt* at = c.Find({SectionOf(ref.kind), ref.index, 0, spec.field});
        // A field the layout does not list has no written text to compare.
        if (!at) return;
        const std::string kept = GetObjName(c.file, ref);
        const std::string what = std::string(KindWord(ref.kind)) + " " + std::to_string(ref.index);
        // The name is compared only when the shown figure still has the stored name.
        if (GetObjName(c.shown, ref) == kept)
            cut(*at, what + " name", nameFormula ? NthField(at->text, "@", 1) : at->text, kept,
                spec.width);
        if (nameFormula)
            cut(*at, what + " formula", NthField(at->text, "@", 2),
                c.file.Numbers[ref.index].formula.View(), kFormulaWidth);
    });
}

void RevLines(Scan& c) {
    const Figure& f = c.file;
    for (const RevLineAt& rev : c.layout.revLines) {
        std::string text;
        // The test is written negated, so a value that fails either comparison lands here.
        if (!(rev.step >= 1 && rev.step <= f.StepCount)) {
            text = "REV line names step " + Num(rev.step) + ", but the steps are 1 to " +
                   std::to_string(f.StepCount) + "; it does nothing";
        } else {
            const int s = static_cast<int>(rev.step);
            // A REV line for a step with two solutions has an effect and gives no finding.
            if (HasTwoSolutions(f.StepOps[s])) continue;
            text = "REV line for " + StepText(f, s) +
                   ", which has no two solutions to exchange; it does nothing";
        }
        // The REV line's own line number is used directly, as it is not a field of the layout.
        c.out.push_back({rev.line, text});
    }
}

using CheckFn = void (*)(Scan&);
// Checks run in this order, and the stable sort keeps that order among findings on the same line.
constexpr CheckFn kChecks[] = {UnknownCodes, StepSlots, BoundPoints, Colours, CutTexts, RevLines};

// The beeps and message boxes of the load and its full redraw, each text once with its count.
void AlertFindings(const RecordingAlerts& alerts, bool olderVariant,
                   std::vector<CheckFinding>& out) {
    // The older format costs one beep of its own. It is reported here and subtracted from the
    // count below, so 3 recorded beeps give "beeps twice more".
    if (olderVariant)
        out.push_back({0,
                       "the numbers have no attr line (the older format): the load beeps "
                       "once before it reads them that way"});
    if (const int beeps = alerts.Beeps() - (olderVariant ? 1 : 0); beeps > 0)
        out.push_back({0, "the load beeps " + Times(beeps) + (olderVariant ? " more" : "")});
    std::vector<std::string> seen;
    for (const RecordingAlerts::Event& e : alerts.events) {
        // Message boxes are listed once per text, in the order they first appear, each with the
        // count of all boxes of that text.
        if (e.beep || std::find(seen.begin(), seen.end(), e.message) != seen.end()) continue;
        seen.push_back(e.message);
        out.push_back({0, "the load shows the message box \"" + e.message + "\" " +
                              Times(alerts.Messages(e.message))});
    }
}

}  // namespace

// The load runs in a headless program, so it raises the same alerts the load command would. The
// file is then read a second time as stored, and both figures go to the checks.
CheckReport CheckConstructionFile(const std::string& path) {
    CheckReport report;
    HeadlessApp h;
    h.app.StartUp(kAreaWidth, kAreaHeight);
    // A failed load reports only the reader's reason, on the reader's line, and runs no check.
    report.read = h.app.LoadFile(path);
    if (!report.read.Ok()) {
        // The error without the file name in front, as the line goes there instead.
        const std::string prefix = report.read.fileName + ": ";
        std::string why = report.read.error;
        // For example, with fileName "a.txt", "a.txt: bad count" becomes "bad count".
        if (why.starts_with(prefix)) why.erase(0, prefix.size());
        report.findings.push_back({report.read.line, why});
        return report;
    }
    // The same file once more, as stored and with where its fields lie.
    Figure file;
    // This reset uses the same capacity as the load, so both figures have the same table sizes.
    ResetFigure(file, h.app.settings.MaxOfObj);
    FileLayout layout;
    // Alerts of this second read are discarded; those of the load are already recorded.
    RecordingAlerts quiet;
    // A second read that fails after the first one succeeded is taken to mean the file changed
    // between the two reads.
    if (!ReadConstruction(file, path, quiet, &layout).Ok()) {
        report.findings.push_back({0, "the file changed while it was checked"});
        return report;
    }
    Scan scan{file, h.app.figure, layout, report.findings};
    for (CheckFn check : kChecks)
        check(scan);
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) {
                         constexpr int kLast = std::numeric_limits<int>::max();
                         return (a.line == 0 ? kLast : a.line) < (b.line == 0 ? kLast : b.line);
                     });
    // These are added after the sort, so the alert findings follow every check finding, including
    // those without a line.
    AlertFindings(h.alerts, !report.read.newerVariant, report.findings);
    return report;
}

}  // namespace ov
