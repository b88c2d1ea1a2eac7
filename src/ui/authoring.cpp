// Making and changing figures by hand.
#include "ui/authoring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/captions.h"
#include "engine/formula.h"
#include "engine/recompute.h"
#include "model/number_text.h"
#include "ui/selection.h"

namespace ov {
namespace {

// Infinity stands for "not near anything": an object at this distance never passes a tolerance
// test, so hidden or unknown objects cannot be picked.
constexpr double kFar = std::numeric_limits<double>::infinity();

// Distance from p to the part of the line a + t * d with t in [lo, hi].
double DistanceToPart(Vec2 a, Vec2 d, double lo, double hi, Vec2 p) {
    // Projects p onto the line and clamps the parameter, so the nearest point lies on the allowed
    // part. Example: a=(0,0), d=(4,0), [0,1], p=(6,3) gives t=24/16=1.5, clamped to 1, so the
    // distance is hypot(2,3). A zero-length d takes t=0 and measures to a.
    const double dd = d.x * d.x + d.y * d.y;
    double t = dd > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / dd : 0;
    t = std::clamp(t, lo, hi);
    return std::hypot(p.x - (a.x + t * d.x), p.y - (a.y + t * d.y));
}

// A segment is measured along p2-p1 with t in [0,1]. A full line and the rays use l.dir with
// unbounded ends. The ray from p2 runs toward negative t. Any other lineKind counts as infinitely
// far.
double DistanceToLine(const LineRec& l, Vec2 p) {
    const Vec2 d{l.p2.x - l.p1.x, l.p2.y - l.p1.y};
    switch (l.lineKind) {
        case LineFull:
            return DistanceToPart(l.p1, l.dir, -kFar, kFar, p);
        case LineSegment:
            return DistanceToPart(l.p1, d, 0, 1, p);
        case LineRayFromP1:
            return DistanceToPart(l.p1, l.dir, 0, kFar, p);
        case LineRayFromP2:
            return DistanceToPart(l.p2, l.dir, -kFar, 0, p);
        default:
            return kFar;
    }
}

// Removes entry index of a table of count entries: the later ones move down one place and
// the freed last entry becomes as a reset left it.
template <class Rec>
void RemoveEntry(std::vector<Rec>& table, int index, int count, const Rec& fresh) {
    // Entries index+1..count move down one place; the loop reads at most table[count], so count
    // must be a valid index.
    for (int i = index; i < count; ++i)
        table[i] = table[i + 1];
    table[count] = fresh;
}

// Whether a formula names a number at index from or later, which a removal would move.
bool FormulaNamesFrom(std::string_view formula, int from) {
    // Splits the formula at operator characters; the extra pass at i == size closes the last
    // token. A token counts when OperandIndex is at or after from, and also when OperandIndex is
    // negative, so anything it cannot place blocks the removal.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= formula.size(); ++i) {
        if (i < formula.size() && !IsFormulaOperator(formula[i])) continue;
        const std::string_view token = Trim(formula.substr(start, i - start));
        if (!token.empty() && (OperandIndex(token) >= from || OperandIndex(token) < 0)) return true;
        start = i + 1;
    }
    return false;
}

// Looks through every output slot of every step, so an object no step writes returns false.
bool StepWrites(const Figure& fig, ObjRef ref) {
    for (int k = 1; k <= fig.StepCount; ++k)
        for (int s = 1; s <= kSlots; ++s)
            if (fig.StepOutputs[k][s] == ref) return true;
    return false;
}

// Copies entries 0..count inclusive: the unused entry 0 and then the count live ones, so size()-1
// is the count again.
template <class Rec>
std::vector<Rec> Used(const std::vector<Rec>& table, int count) {
    return {table.begin(), table.begin() + count + 1};
}

// The kept entries go first, and the rest of the table takes the fresh records from the same
// positions. Entries that were in use beyond the kept ones end up as a reset leaves them.
template <class Rec>
void Bring(std::vector<Rec>& table, const std::vector<Rec>& kept, const std::vector<Rec>& fresh) {
    std::copy(kept.begin(), kept.end(), table.begin());
    std::copy(fresh.begin() + static_cast<std::ptrdiff_t>(kept.size()), fresh.end(),
              table.begin() + static_cast<std::ptrdiff_t>(kept.size()));
}

}  // namespace

// Returns the distance to what is drawn. A record that is unchecked, has colour 0, or is a point
// with attr1 of 10 or more counts as infinitely far. For a circle this is |distance to centre -
// radius|, e.g. centre (0,0), radius 5, p=(3,4) gives 0.
double DistanceToDrawn(const Figure& fig, ObjRef ref, Vec2 p) {
    if (!RefInTable(fig, ref)) return kFar;
    switch (ref.kind) {
        case KindPoint: {
            const PointRec& q = fig.Points[ref.index];
            if (q.chk == 0 || q.color == 0 || q.attr1 >= 10) return kFar;
            return std::hypot(p.x - q.x, p.y - q.y);
        }
        case KindLine: {
            const LineRec& l = fig.Lines[ref.index];
            if (l.chk == 0 || l.color == 0) return kFar;
            return DistanceToLine(l, p);
        }
        case KindCircle: {
            const CircleRec& c = fig.Circles[ref.index];
            if (c.chk == 0 || c.color == 0) return kFar;
            return std::abs(std::hypot(p.x - c.center.x, p.y - c.center.y) - c.radius);
        }
        default:
            return kFar;
    }
}

// Starts the bound at tolerance, so the first hit only needs d <= tolerance. After that, a later
// entry must be strictly nearer. On a tie the lower index wins, and with no hit the result is
// empty.
std::optional<ObjRef> NearestObject(const Figure& fig, i16 kind, Vec2 p, double tolerance) {
    std::optional<ObjRef> best;
    double bestDistance = tolerance;
    for (int i = 1; i <= TableCount(fig, kind); ++i) {
        const ObjRef ref{kind, static_cast<i16>(i)};
        const double d = DistanceToDrawn(fig, ref, p);
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = ref;
            bestDistance = d;
        }
    }
    return best;
}

// A circle wins only when strictly nearer; on equal distances the line is returned.
std::optional<ObjRef> NearestCarrier(const Figure& fig, Vec2 p, double tolerance) {
    const std::optional<ObjRef> line = NearestObject(fig, KindLine, p, tolerance);
    const std::optional<ObjRef> circle = NearestObject(fig, KindCircle, p, tolerance);
    if (line && circle)
        return DistanceToDrawn(fig, *circle, p) < DistanceToDrawn(fig, *line, p) ? circle : line;
    return line ? line : circle;
}

// Three limits, checked in order. Steps may not pass 2 * MaxOfObj; for example, MaxOfObj 100,
// StepCount 199 and 2 new steps gives 201 and is refused. Each kind's count plus its new objects
// may not pass MaxOfObj. When steps are added, their outputs together may not pass kSlots. An
// empty LimitCheck means no refusal.
LimitCheck CheckLimits(const Figure& fig, int steps, const std::array<int, 4>& objects) {
    if (fig.StepCount + steps > 2 * fig.MaxOfObj) return {LimitRefusal::Steps, 0};
    for (i16 kind = KindNumber; kind <= KindCircle; ++kind)
        if (fig.Counts[kind] + objects[kind] > fig.MaxOfObj) return {LimitRefusal::Objects, kind};
    int outputs = 0;
    for (int n : objects)
        outputs += n;
    if (steps > 0 && outputs > kSlots) return {LimitRefusal::Outputs, 0};
    return {};
}

// Builds the refusal text from the same limits CheckLimits used, so the numbers shown match the
// test that failed.
std::string LimitMessage(const Figure& fig, LimitCheck check) {
    switch (check.refusal) {
        case LimitRefusal::None:
            return {};
        case LimitRefusal::Steps:
            return std::string("作図の手順は")
                .append(std::to_string(2 * fig.MaxOfObj))
                .append("までです。これ以上は作図できません");
        case LimitRefusal::Objects:
            return std::string(KindWord(check.kind)) + "は" + std::to_string(fig.MaxOfObj) +
                   "個までです。これ以上は作れません";
        case LimitRefusal::Outputs:
            return std::string("1つの手順で作れるのは")
                .append(std::to_string(kSlots))
                .append("個までです");
    }
    return {};
}

std::string FreshName(const Figure& fig, i16 kind, i16 index) {
    if (kind == KindNumber) return {};
    auto inUse = [&](const std::string& name) {
        for (int i = 1; i <= TableCount(fig, kind); ++i)
            if (i != index && GetObjName(fig, {kind, static_cast<i16>(i)}) == name) return true;
        return false;
    };
    for (int j = index;; ++j) {
        std::string name = kind == KindPoint ? DefaultPointName(j) : std::to_string(j);
        if (!inUse(name)) return name;
    }
}

namespace {

// The next entry of kind, with its fresh name, colour 7 and validity to be computed.
ObjRef NextObject(Figure& fig, i16 kind) {
    // Takes the entry after the last one and counts it in before naming, so FreshName sees the new
    // index inside the table.
    const ObjRef ref{kind, static_cast<i16>(fig.Counts[kind] + 1)};
    fig.Counts[kind] = ref.index;
    SetObjName(fig, ref, FreshName(fig, kind, ref.index));
    switch (kind) {
        case KindPoint:
            fig.Points[ref.index].color = kNewColor;
            // New points are marked as constructed; AddFreePoint and AddBoundPoint overwrite this
            // with kFreeMark.
            fig.Points[ref.index].attr1 = kConstructedMark;
            break;
        case KindLine:
            fig.Lines[ref.index].color = kNewColor;
            break;
        case KindCircle:
            fig.Circles[ref.index].color = kNewColor;
            break;
        default:
            break;
    }
    return ref;
}

int NextStep(Figure& fig, std::string_view code) {
    // Clears the new step row so that nothing left in it from earlier use shows through; StepChk
    // and StepRev start at 0.
    const int k = ++fig.StepCount;
    SetStepCode(fig, k, code);
    fig.StepInputs[k] = StepSlots{};
    fig.StepOutputs[k] = StepSlots{};
    fig.StepChk[k] = 0;
    fig.StepRev[k] = 0;
    return k;
}

}  // namespace

// A free point stands exactly at the given position and is bound to nothing. No step is appended
// for it.
ObjRef AddFreePoint(Figure& fig, Vec2 at) {
    const ObjRef ref = NextObject(fig, KindPoint);
    PointRec& p = fig.Points[ref.index];
    p.x = at.x;
    p.y = at.y;
    p.chk = kTrue;
    p.attr1 = kFreeMark;
    p.attr2 = 1;
    p.bindKind = kBindFree;
    p.bindIndex = 0;
    return ref;
}

// The point is bound to the carrier's kind and index and is fixed on the carrier by a "PBND" step
// whose first output it is.
ObjRef AddBoundPoint(Figure& fig, ObjRef carrier, Vec2 at) {
    const ObjRef ref = NextObject(fig, KindPoint);
    PointRec& p = fig.Points[ref.index];
    p.attr1 = kFreeMark;
    p.attr2 = 1;
    p.bindKind = carrier.kind;
    p.bindIndex = carrier.index;
    p.chk = kTrue;
    // The carrier's point nearest the click, whose param the point keeps.
    if (carrier.kind == KindLine) {
        const LineRec& l = fig.Lines[carrier.index];
        // The projection takes l.dir as unit length, so t is the distance along it from p1 to the
        // foot of the perpendicular.
        const double t = (at.x - l.p1.x) * l.dir.x + (at.y - l.p1.y) * l.dir.y;
        p.x = l.p1.x + t * l.dir.x;
        p.y = l.p1.y + t * l.dir.y;
    } else {
        const CircleRec& c = fig.Circles[carrier.index];
        const double d = std::hypot(at.x - c.center.x, at.y - c.center.y);
        // A click exactly on the centre has no direction and falls back to (1,0), which puts the
        // point at the centre plus (radius, 0).
        const double ux = d > 0 ? (at.x - c.center.x) / d : 1;
        const double uy = d > 0 ? (at.y - c.center.y) / d : 0;
        p.x = c.center.x + c.radius * ux;
        p.y = c.center.y + c.radius * uy;
    }
    ParamFromPosition(fig, p);
    const int k = NextStep(fig, "PBND");
    fig.StepOutputs[k][1] = ref;
    return ref;
}

// The number is named by its own value as NumberText writes it, without leading spaces; hidden
// sets the kNumberHidden attribute.
ObjRef AddConstant(Figure& fig, double value, bool hidden) {
    const ObjRef ref = NextObject(fig, KindNumber);
    NumberRec& n = fig.Numbers[ref.index];
    n.value = value;
    n.chk = kTrue;
    n.attr = hidden ? kNumberHidden : 0;
    n.name.Set(TrimLeft(NumberText(value)));
    return ref;
}

// Counts the output letters of the step by kind, in the per-kind form that CheckLimits takes for
// objects.
std::array<int, 4> OutputsOf(StepOp op) {
    std::array<int, 4> n{};
    for (char c : InfoOf(op).outputs)
        ++n[KindOfLetter(c)];
    return n;
}

// Inputs and outputs fill slots from 1. Any beyond kSlots are dropped. Each output is a new entry
// with a fresh name.
int AppendStep(Figure& fig, const ConstructionChoice& choice, std::span<const ObjRef> inputs,
               std::string_view formula) {
    const StepInfo& info = InfoOf(choice.op);
    const int k = NextStep(fig, info.code);
    for (std::size_t s = 0; s < inputs.size() && s < kSlots; ++s)
        fig.StepInputs[k][s + 1] = inputs[s];
    for (std::size_t s = 0; s < info.outputs.size() && s < kSlots; ++s) {
        const ObjRef out = NextObject(fig, KindOfLetter(info.outputs[s]));
        fig.StepOutputs[k][s + 1] = out;
        // Output lines take the segment, ray or full kind of the choice. Only a CALC step keeps
        // the formula on its number.
        if (out.kind == KindLine) fig.Lines[out.index].lineKind = choice.lineKind;
        if (out.kind == KindNumber && choice.op == StepOp::CALC)
            fig.Numbers[out.index].formula.Set(formula);
    }
    // When StepCaption gives a caption, it replaces the fresh name of the step's first output.
    if (const std::optional<std::string> caption = StepCaption(fig, k))
        SetObjName(fig, fig.StepOutputs[k][1], *caption);
    return k;
}

// Returns why the last step cannot be deleted, or nothing once it is gone. Every check runs before
// any change, so a refusal leaves the figure as it was.
std::optional<std::string> DeleteLastStep(Figure& fig) {
    const int k = fig.StepCount;
    if (k < 1) return std::string("削除する手順がありません");
    const StepSlots outs = fig.StepOutputs[k];
    for (int s = 1; s <= kSlots; ++s) {
        const ObjRef out = outs[s];
        // Refuses while any point is bound to a line or circle this step made, because removing
        // the carrier would leave that point bound to nothing.
        if (!RefInTable(fig, out) || out.kind == KindNumber) continue;
        for (int i = 1; i <= TableCount(fig, KindPoint); ++i) {
            const PointRec& p = fig.Points[i];
            if (p.bindKind == out.kind && p.bindIndex == out.index)
                return std::string("点")
                    .append(GetObjName(fig, {KindPoint, static_cast<i16>(i)}))
                    .append("がこの手順で作った図形の上にあるため削除できません");
        }
    }
    for (int s = 1; s <= kSlots; ++s) {
        const ObjRef out = outs[s];
        // Removing a number moves every later number down one, and formulas name numbers by index.
        // Any other number's formula that names this index or a later one blocks the deletion. The
        // check is skipped when the output's index equals Counts[0].
        if (out.kind != KindNumber || !RefInTable(fig, out) || out.index == fig.Counts[0]) continue;
        for (int i = 1; i <= TableCount(fig, KindNumber); ++i)
            if (i != out.index && FormulaNamesFrom(fig.Numbers[i].formula.View(), out.index))
                return std::string("式が変数を番号で指しているため削除できません");
    }
    // A reset figure of the same capacity supplies the records that take the place of the freed
    // last entries.
    Figure fresh;
    ResetFigure(fresh, fig.MaxOfObj);
    SetStepCode(fig, k, "");
    fig.StepInputs[k] = StepSlots{};
    fig.StepOutputs[k] = StepSlots{};
    fig.StepChk[k] = 0;
    fig.StepRev[k] = 0;
    fig.StepCount = static_cast<i16>(k - 1);
    // From the last slot down, so that a removal does not move a slot still to come.
    for (int s = kSlots; s >= 1; --s) {
        const ObjRef out = outs[s];
        if (!RefInTable(fig, out)) continue;
        const int count = fig.Counts[out.kind];
        switch (out.kind) {
            case KindNumber:
                RemoveEntry(fig.Numbers, out.index, count, fresh.Numbers[count]);
                break;
            case KindPoint:
                RemoveEntry(fig.Points, out.index, count, fresh.Points[count]);
                break;
            case KindLine:
                RemoveEntry(fig.Lines, out.index, count, fresh.Lines[count]);
                break;
            case KindCircle:
                RemoveEntry(fig.Circles, out.index, count, fresh.Circles[count]);
                break;
        }
        --fig.Counts[out.kind];
        auto follow = [&](ObjRef& r) {
            if (r.kind == out.kind && r.index > out.index) --r.index;
        };
        for (int j = 1; j <= fig.StepCount; ++j)
            for (int t = 1; t <= kSlots; ++t) {
                follow(fig.StepInputs[j][t]);
                follow(fig.StepOutputs[j][t]);
            }
        for (int i = 1; i <= TableCount(fig, KindPoint); ++i) {
            PointRec& p = fig.Points[i];
            if (p.bindKind == out.kind && p.bindIndex > out.index) --p.bindIndex;
        }
    }
    return std::nullopt;
}

// Lists, in table order, the entries of a kind that no step's output slot holds.
std::vector<ObjRef> UnwrittenObjects(const Figure& fig, i16 kind) {
    std::vector<ObjRef> refs;
    for (int i = 1; i <= TableCount(fig, kind); ++i) {
        const ObjRef ref{kind, static_cast<i16>(i)};
        if (!StepWrites(fig, ref)) refs.push_back(ref);
    }
    return refs;
}

// An estimate of the memory held: the struct plus its vectors. Inputs are counted twice to cover
// outputs, which have the same length.
std::size_t FigureTables::Bytes() const {
    return sizeof(*this) + numbers.size() * sizeof(NumberRec) + points.size() * sizeof(PointRec) +
           lines.size() * sizeof(LineRec) + circles.size() * sizeof(CircleRec) +
           codes.size() * sizeof(codes[0]) + 2 * inputs.size() * sizeof(StepSlots) +
           rev.size() * sizeof(i16);
}

// Keeps entry 0 through the count of each table and of the steps, so RestoreTables can read each
// count back from the sizes.
FigureTables CaptureTables(const Figure& fig) {
    FigureTables t;
    t.numbers = Used(fig.Numbers, TableCount(fig, KindNumber));
    t.points = Used(fig.Points, TableCount(fig, KindPoint));
    t.lines = Used(fig.Lines, TableCount(fig, KindLine));
    t.circles = Used(fig.Circles, TableCount(fig, KindCircle));
    t.counts = fig.Counts;
    t.codes = Used(fig.StepCode, fig.StepCount);
    t.inputs = Used(fig.StepInputs, fig.StepCount);
    t.outputs = Used(fig.StepOutputs, fig.StepCount);
    t.rev = Used(fig.StepRev, fig.StepCount);
    return t;
}

// Entries beyond the captured ones return to reset records. StepCount is codes.size()-1, and step
// rows after it are cleared. StepChk is zeroed for every row, kept ones included.
void RestoreTables(Figure& fig, const FigureTables& t) {
    Figure fresh;
    ResetFigure(fresh, fig.MaxOfObj);
    Bring(fig.Numbers, t.numbers, fresh.Numbers);
    Bring(fig.Points, t.points, fresh.Points);
    Bring(fig.Lines, t.lines, fresh.Lines);
    Bring(fig.Circles, t.circles, fresh.Circles);
    fig.Counts = t.counts;
    fig.StepCount = static_cast<i16>(t.codes.size() - 1);
    for (std::size_t k = 1; k < fig.StepCode.size(); ++k) {
        const bool kept = k < t.codes.size();
        SetStepCode(fig, static_cast<int>(k), kept ? t.codes[k].View() : std::string_view{});
        fig.StepInputs[k] = kept ? t.inputs[k] : StepSlots{};
        fig.StepOutputs[k] = kept ? t.outputs[k] : StepSlots{};
        fig.StepRev[k] = kept ? t.rev[k] : i16{0};
        fig.StepChk[k] = 0;
    }
}

namespace {

// The records as a reset leaves them, for entries a patch brings into use.
const Figure& FreshFigure() {
    // Built once, on first use, with kDefaultCapacity. PatchTable only fills entries up to that
    // size from it.
    static const Figure fresh = [] {
        Figure f;
        ResetFigure(f, kDefaultCapacity);
        return f;
    }();
    return fresh;
}

// Compares entries from index 1 on. An unchanged entry is skipped. When everything from headBytes
// on is equal, only the leading headBytes bytes are stored. An entry past the end of from is
// stored whole. Entries that exist only in from produce no piece; the counts shrink the table
// instead.
template <class Rec>
void DiffTable(const std::vector<Rec>& from, const std::vector<Rec>& to, i16 kind,
               std::size_t headBytes, std::vector<TablesPatch::Piece>& pieces) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    for (std::size_t i = 1; i < to.size(); ++i) {
        const auto* target = reinterpret_cast<const unsigned char*>(&to[i]);
        std::size_t n = sizeof(Rec);
        if (i < from.size()) {
            const auto* was = reinterpret_cast<const unsigned char*>(&from[i]);
            if (std::memcmp(was, target, sizeof(Rec)) == 0) continue;
            if (std::memcmp(was + headBytes, target + headBytes, sizeof(Rec) - headBytes) == 0)
                n = headBytes;
        }
        pieces.push_back({kind, static_cast<i16>(i), {target, target + n}});
    }
}

template <class Rec>
void PatchTable(std::vector<Rec>& table, int count, const std::vector<Rec>& fresh) {
    // Sizes the table to count+1 entries. Entries that become new in use start as reset records,
    // ready for the pieces.
    const std::size_t old = table.size();
    table.resize(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = old; i < table.size() && i < fresh.size(); ++i)
        table[i] = fresh[i];
}

template <class Rec>
void PutPiece(std::vector<Rec>& table, const TablesPatch::Piece& p) {
    // A piece outside the table is ignored. A short piece overwrites only the leading bytes and
    // keeps the rest of the entry, which DiffTable found unchanged.
    if (p.index < 1 || static_cast<std::size_t>(p.index) >= table.size()) return;
    std::memcpy(reinterpret_cast<unsigned char*>(&table[p.index]), p.bytes.data(),
                std::min(p.bytes.size(), sizeof(Rec)));
}

// One step's code, slots and rev gathered in a row, so steps can be compared and patched like the
// object tables.
struct StepRow {
    FixedText<kStepCodeWidth> code;
    StepSlots inputs, outputs;
    i16 rev = 0;
};

StepRow StepOf(const FigureTables& t, std::size_t k) {
    return {t.codes[k], t.inputs[k], t.outputs[k], t.rev[k]};
}

}  // namespace

// An estimate: the struct plus each piece and its bytes.
std::size_t TablesPatch::Bytes() const {
    std::size_t n = sizeof(*this);
    for (const Piece& p : pieces)
        n += sizeof(Piece) + p.bytes.size();
    return n;
}

// The counts and the step count are taken whole from to. Object tables are split at each record's
// name field. Steps pass sizeof(StepRow) as the head, so any changed step row is stored whole.
TablesPatch DiffTables(const FigureTables& from, const FigureTables& to) {
    TablesPatch patch;
    patch.counts = to.counts;
    patch.stepCount = static_cast<i16>(to.codes.size() - 1);
    DiffTable(from.numbers, to.numbers, KindNumber, offsetof(NumberRec, name), patch.pieces);
    DiffTable(from.points, to.points, KindPoint, offsetof(PointRec, name), patch.pieces);
    DiffTable(from.lines, to.lines, KindLine, offsetof(LineRec, name), patch.pieces);
    DiffTable(from.circles, to.circles, KindCircle, offsetof(CircleRec, name), patch.pieces);
    std::vector<StepRow> was, now;
    for (std::size_t k = 0; k < from.codes.size(); ++k)
        was.push_back(StepOf(from, k));
    for (std::size_t k = 0; k < to.codes.size(); ++k)
        now.push_back(StepOf(to, k));
    DiffTable(was, now, TablesPatch::kStepPiece, sizeof(StepRow), patch.pieces);
    return patch;
}

// Resizes first, so that pieces for entries just brought into use land in the table. Then each
// piece goes to its table, and the step rows are written back into the four step arrays.
FigureTables ApplyPatch(const FigureTables& from, const TablesPatch& patch) {
    const Figure& fresh = FreshFigure();
    FigureTables t = from;
    t.counts = patch.counts;
    PatchTable(t.numbers, patch.counts[KindNumber], fresh.Numbers);
    PatchTable(t.points, patch.counts[KindPoint], fresh.Points);
    PatchTable(t.lines, patch.counts[KindLine], fresh.Lines);
    PatchTable(t.circles, patch.counts[KindCircle], fresh.Circles);
    std::vector<StepRow> steps;
    for (std::size_t k = 0; k < t.codes.size(); ++k)
        steps.push_back(StepOf(t, k));
    steps.resize(static_cast<std::size_t>(patch.stepCount) + 1);
    for (const TablesPatch::Piece& p : patch.pieces) {
        switch (p.kind) {
            case KindNumber:
                PutPiece(t.numbers, p);
                break;
            case KindPoint:
                PutPiece(t.points, p);
                break;
            case KindLine:
                PutPiece(t.lines, p);
                break;
            case KindCircle:
                PutPiece(t.circles, p);
                break;
            default:
                PutPiece(steps, p);
                break;
        }
    }
    t.codes.resize(steps.size());
    t.inputs.resize(steps.size());
    t.outputs.resize(steps.size());
    t.rev.resize(steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        t.codes[k] = steps[k].code;
        t.inputs[k] = steps[k].inputs;
        t.outputs[k] = steps[k].outputs;
        t.rev[k] = steps[k].rev;
    }
    return t;
}

// Turns the pending snapshot into a patch that takes current back to it. When the list is full,
// the oldest patch is dropped first.
void UndoHistory::Seal(const FigureTables& current) {
    if (!pending_) return;
    if (undo_.size() == kMaxEntries) undo_.erase(undo_.begin());
    undo_.push_back(DiffTables(current, *pending_));
    pending_.reset();
}

// A new change first seals the one still pending, using its start state as the result of the
// earlier change. It then clears the redo list, since that no longer follows from the figure.
void UndoHistory::Record(FigureTables before) {
    if (pending_) Seal(before);
    pending_ = std::move(before);
    redo_.clear();
}

// Applies the newest patch to the figure and pushes the patch that reverses it onto the other
// list. Undo and redo are therefore the same move in opposite directions.
bool UndoHistory::Move(std::vector<TablesPatch>& from, std::vector<TablesPatch>& to, Figure& fig) {
    if (from.empty()) return false;
    const FigureTables current = CaptureTables(fig);
    const FigureTables next = ApplyPatch(current, from.back());
    from.pop_back();
    to.push_back(DiffTables(next, current));
    RestoreTables(fig, next);
    return true;
}

// Seals first, so that the change still pending can be undone too.
bool UndoHistory::Undo(Figure& fig) {
    Seal(CaptureTables(fig));
    return Move(undo_, redo_, fig);
}

bool UndoHistory::Redo(Figure& fig) {
    return Move(redo_, undo_, fig);
}

void UndoHistory::Clear() {
    pending_.reset();
    undo_.clear();
    redo_.clear();
}

// Adds the pending snapshot to every patch in both lists.
std::size_t UndoHistory::Bytes() const {
    std::size_t n = pending_ ? pending_->Bytes() : 0;
    for (const auto* list : {&undo_, &redo_})
        for (const TablesPatch& p : *list)
            n += p.Bytes();
    return n;
}

// The kind's word followed directly by the object's name.
std::string ObjectLabel(const Figure& fig, ObjRef ref) {
    return std::string(KindWord(ref.kind)) + GetObjName(fig, ref);
}

}  // namespace ov
