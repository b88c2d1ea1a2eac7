// Reset, record clearing and the reference accessors of the figure.
#include "model/figure.h"

#include <algorithm>
#include <atomic>

namespace ov {

// Resets every field of a number, so a cleared number equals a fresh one.
void ClearRecord(NumberRec& r) {
    r.value = 0;
    r.chk = 0;
    r.name.Clear();
    r.attr = 0;
    r.formula.Clear();
}

void ClearRecord(PointRec& r) {
    r.x = 0;
    r.y = 0;
    // Colour 7, not the record default of 0. A cleared point therefore differs from a
    // default-constructed one. ResetFigure only clears entries 1..n, so entry 0 keeps colour 0.
    r.color = 7;
    r.chk = 0;
    r.bindKind = kBindFree;
    r.param = 0;
    r.name.Clear();
}

// Clears the ends, direction and name, and returns the line to full extent. locusColor is left as
// it was.
void ClearRecord(LineRec& r) {
    r.p1 = {};
    r.p2 = {};
    r.chk = 0;
    r.lineKind = LineFull;
    r.dir = {};
    r.color = 7;
    r.name.Clear();
}

void ClearRecord(CircleRec& r) {
    r.center = {};
    r.radius = 0;
    r.chk = 0;
    r.color = 7;
    r.name.Clear();
}

// 64 + i runs through the character codes from 'A' (i = 1) upwards, so i = 3 gives "C". From 53
// on, and for 0 or negative numbers, the name is the decimal digits: 53 gives "53" and 0 gives
// "0".
std::string DefaultPointName(int i) {
    if (i >= 1 && i <= 52) return std::string(1, static_cast<char>(64 + i));
    return std::to_string(i);
}

// Empties the three trace stores and sets their counts to zero.
void ResetLoci(Figure& fig) {
    // Unique across figures too, since one surface may show several in turn.
    static std::atomic<std::uint64_t> generations{0};
    // The pre-increment makes the first generation 1, so a figure never reset (generation 0) never
    // matches a reset one.
    fig.LociGeneration = ++generations;
    // kLociInitial + 1 gives entries 0..200, with entry 0 unused like the object tables.
    fig.PointLoci.assign(kLociInitial + 1, PointRec{});
    fig.LineLoci.assign(kLociInitial + 1, LineRec{});
    fig.CircleLoci.assign(kLociInitial + 1, CircleRec{});
    fig.LocusCount.fill(0);
}

// Resizes every table for capacity n and clears it, then gives points, lines and circles their
// default names. Number names stay empty.
void ResetFigure(Figure& fig, int n) {
    fig.MaxOfObj = static_cast<i16>(n);
    // Two steps per object plus the unused entry 0. For n = 30, this makes 61 entries, 0..60.
    const std::size_t steps = 2 * static_cast<std::size_t>(n) + 1;
    fig.StepCode.assign(steps, {});
    fig.StepOps.assign(steps, StepOp::Unknown);
    fig.StepChk.assign(steps, 0);
    fig.StepRev.assign(steps, 0);
    // At least kSlots + 1 = 6 entries. With n = 2, steps is only 5, but CurrentOutputs still gets
    // 6.
    fig.CurrentOutputs.assign(std::max<std::size_t>(steps, kSlots + 1), 0);
    fig.StepInputs.assign(steps, StepSlots{});
    fig.StepOutputs.assign(steps, StepSlots{});
    fig.CurrentStep = 0;

    // Entry 0 of each object table is unused, so capacity n needs n + 1 entries.
    const std::size_t objs = static_cast<std::size_t>(n) + 1;
    fig.Numbers.assign(objs, {});
    fig.PrevNumbers.assign(objs, {});
    fig.Points.assign(objs, {});
    fig.PrevPoints.assign(objs, {});
    fig.Lines.assign(objs, {});
    fig.PrevLines.assign(objs, {});
    fig.Circles.assign(objs, {});
    fig.PrevCircles.assign(objs, {});
    fig.Counts.fill(0);
    ResetLoci(fig);
    fig.StepCount = 0;
    fig.NofDrawCycle = 0;

    // assign fills the tables with default records. Clearing then gives entries 1..n their
    // after-reset values, such as colour 7.
    for (int i = 1; i <= n; ++i) {
        ClearRecord(fig.Numbers[i]);
        ClearRecord(fig.Points[i]);
        ClearRecord(fig.Lines[i]);
        ClearRecord(fig.Circles[i]);
        ClearRecord(fig.PrevNumbers[i]);
        ClearRecord(fig.PrevPoints[i]);
        ClearRecord(fig.PrevLines[i]);
        ClearRecord(fig.PrevCircles[i]);
    }
    // Names are set after the clearing loop, because ClearRecord empties the name.
    for (int i = 1; i <= n; ++i)
        SetObjName(fig, {KindPoint, static_cast<i16>(i)}, DefaultPointName(i));
    for (int i = 1; i <= n; ++i)
        SetObjName(fig, {KindLine, static_cast<i16>(i)}, std::to_string(i));
    for (int i = 1; i <= n; ++i)
        SetObjName(fig, {KindCircle, static_cast<i16>(i)}, std::to_string(i));
}

// The classification reads the stored text, already cut to five characters and stripped of
// trailing blanks. StepOps therefore matches what StepCode holds. Writing StepCode directly would
// leave StepOps stale.
void SetStepCode(Figure& fig, int step, std::string_view code) {
    fig.StepCode[step].Set(code);
    fig.StepOps[step] = ClassifyStepCode(fig.StepCode[step].View());
}

// The returned view points into the caller's text, so it lives only as long as that text. Set may
// cut the stored copy further.
std::string_view SetObjName(Figure& fig, ObjRef ref, std::string_view text) {
    text = TrimLeft(text);
    switch (ref.kind) {
        case KindNumber:
            fig.Numbers[ref.index].name.Set(text);
            break;
        case KindPoint:
            fig.Points[ref.index].name.Set(text);
            break;
        case KindLine:
            fig.Lines[ref.index].name.Set(text);
            break;
        case KindCircle:
            fig.Circles[ref.index].name.Set(text);
            break;
        default:
            break;
    }
    return text;
}

// The fallback is used only for a kind outside 0..3, and only after its trailing blanks are
// removed.
std::string GetObjName(const Figure& fig, ObjRef ref, std::string_view fallback) {
    switch (ref.kind) {
        case KindNumber:
            return fig.Numbers[ref.index].name.Str();
        case KindPoint:
            return fig.Points[ref.index].name.Str();
        case KindLine:
            return fig.Lines[ref.index].name.Str();
        case KindCircle:
            return fig.Circles[ref.index].name.Str();
        default:
            return std::string(TrimRight(fallback));
    }
}

// Any other kind is ignored.
void SetObjChk(Figure& fig, ObjRef ref, i16 value) {
    switch (ref.kind) {
        case KindNumber:
            fig.Numbers[ref.index].chk = value;
            break;
        case KindPoint:
            fig.Points[ref.index].chk = value;
            break;
        case KindLine:
            fig.Lines[ref.index].chk = value;
            break;
        case KindCircle:
            fig.Circles[ref.index].chk = value;
            break;
        default:
            break;
    }
}

namespace {

// The highest usable index, since entry 0 is unused. An empty table gives -1.
template <class Rec>
int LastEntry(const std::vector<Rec>& table) {
    return static_cast<int>(table.size()) - 1;
}

int LastEntry(const Figure& fig, i16 kind) {
    switch (kind) {
        case KindNumber:
            return LastEntry(fig.Numbers);
        case KindPoint:
            return LastEntry(fig.Points);
        case KindLine:
            return LastEntry(fig.Lines);
        case KindCircle:
            return LastEntry(fig.Circles);
        // An unknown kind gives 0, so RefInTable rejects every index of it.
        default:
            return 0;
    }
}

}  // namespace

i16 KindOfLetter(char letter) {
    switch (letter) {
        case 'P':
            return KindPoint;
        case 'L':
            return KindLine;
        case 'C':
            return KindCircle;
        default:
            return KindNumber;
    }
}

// Before any ResetFigure the tables are empty and LastEntry is -1, so every reference fails.
bool RefInTable(const Figure& fig, ObjRef ref) {
    return ref.index >= 1 && ref.index <= LastEntry(fig, ref.kind);
}

// The kind check comes before indexing Counts and the tables. Clamping holds a negative count at 0
// and cuts an overlarge one to the table. For example, a count of 40 on a 30-capacity table
// (entries 0..30) gives 30.
int TableCount(const Figure& fig, i16 kind) {
    if (kind < KindNumber || kind > KindCircle) return 0;
    return std::clamp<int>(fig.Counts[kind], 0, LastEntry(fig, kind));
}

// Any other kind reads as 0.
i16 GetObjChk(const Figure& fig, ObjRef ref) {
    switch (ref.kind) {
        case KindNumber:
            return fig.Numbers[ref.index].chk;
        case KindPoint:
            return fig.Points[ref.index].chk;
        case KindLine:
            return fig.Lines[ref.index].chk;
        case KindCircle:
            return fig.Circles[ref.index].chk;
        default:
            return 0;
    }
}

}  // namespace ov
