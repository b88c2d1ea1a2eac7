// The figure: object tables, construction procedure, previous tables and trace stores.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/fixed_text.h"
#include "model/step_table.h"

namespace ov {

using i16 = std::int16_t;

// Object kinds of an ObjRef.
enum : i16 { KindNumber = 0, KindPoint = 1, KindLine = 2, KindCircle = 3 };

// How much of the line through p1 and p2 a LineRec is.
enum : i16 { LineFull = 0, LineSegment = 1, LineRayFromP1 = 2, LineRayFromP2 = 3 };

// A point's bindKind is the kind of its carrier, or this for a free point.
constexpr i16 kBindFree = 0;

// Display codes of a number that keep it out of the value panel.
constexpr i16 kNumberUnlisted = -1;
constexpr i16 kNumberHidden = 7;

// Truth values of the 16-bit flags.
constexpr i16 kTrue = -1;
constexpr i16 kFalse = 0;

struct ObjRef {
    i16 kind = 0;
    i16 index = 0;  // 1-based
    bool Empty() const { return kind == 0 && index == 0; }
    friend bool operator==(ObjRef a, ObjRef b) { return a.kind == b.kind && a.index == b.index; }
};

struct Vec2 {
    double x = 0;
    double y = 0;
};

constexpr int kNumberNameWidth = 40;
constexpr int kObjNameWidth = 10;
constexpr int kFormulaWidth = 70;
constexpr int kStepCodeWidth = 5;
constexpr int kSlots = 5;          // step slots 1..5; slot 0 exists and stays empty
constexpr int kCountsSize = 11;    // Counts(0..10); only 0..3 mean anything
constexpr int kLociInitial = 200;  // trace stores hold entries 0..200 after a reset
constexpr int kDefaultCapacity = 30;

struct NumberRec {
    double value = 0;
    i16 chk = 0;
    FixedText<kNumberNameWidth> name;
    i16 attr = 0;  // kNumberUnlisted and kNumberHidden keep it out of the value panel
    FixedText<kFormulaWidth> formula;
};

struct PointRec {
    double x = 0;
    double y = 0;
    i16 color = 0;
    i16 locusColor = 0;
    i16 chk = 0;
    i16 attr1 = 0;             // mark type
    i16 attr2 = 0;             // nonzero: movable
    i16 bindKind = kBindFree;  // or KindPoint, KindLine, KindCircle
    i16 bindIndex = 0;
    double param = 0;
    FixedText<kObjNameWidth> name;
};

struct LineRec {
    Vec2 p1;
    Vec2 p2;
    i16 chk = 0;
    i16 lineKind = LineFull;
    Vec2 dir;  // unit direction p1 -> p2 while valid
    i16 color = 0;
    i16 locusColor = 0;
    FixedText<kObjNameWidth> name;
};

struct CircleRec {
    Vec2 center;
    double radius = 0;
    i16 chk = 0;
    i16 color = 0;
    i16 locusColor = 0;
    FixedText<kObjNameWidth> name;
};

using StepSlots = std::array<ObjRef, kSlots + 1>;

// One figure. Tables are sized by ResetFigure and never grow afterwards (the trace stores
// excepted); indices are not checked here, the file reader refuses what would not fit.
struct Figure {
    i16 MaxOfObj = 0;  // capacity of the last reset

    std::vector<NumberRec> Numbers, PrevNumbers;
    std::vector<PointRec> Points, PrevPoints;
    std::vector<LineRec> Lines, PrevLines;
    std::vector<CircleRec> Circles, PrevCircles;
    std::array<i16, kCountsSize> Counts{};

    // The construction procedure, steps 1..StepCount of entries 0..2*MaxOfObj.
    i16 StepCount = 0;
    std::vector<FixedText<kStepCodeWidth>> StepCode;
    std::vector<StepOp> StepOps;  // StepCode classified once, kept in step by SetStepCode
    std::vector<StepSlots> StepInputs, StepOutputs;
    std::vector<i16> StepChk;
    std::vector<i16> StepRev;
    i16 CurrentStep = 0;
    std::vector<i16> CurrentOutputs;

    // Passes of the recompute cycle, fixed by the validity analysis.
    i16 NofDrawCycle = 0;

    // Locus traces: entries 1..LocusCount(kind) are stored copies.
    std::vector<PointRec> PointLoci;
    std::vector<LineRec> LineLoci;
    std::vector<CircleRec> CircleLoci;
    std::array<i16, kCountsSize> LocusCount{};
    // New with every emptying of the stores, so that a surface holding painted copies knows
    // they are still the ones stored: copies are only ever appended between two emptyings.
    std::uint64_t LociGeneration = 0;
};

void ResetFigure(Figure& fig, int capacity);
void ResetLoci(Figure& fig);

// Stores the code cut to five characters and its classification.
void SetStepCode(Figure& fig, int step, std::string_view code);

// Reference accessors; a kind outside 0..3 is ignored. Indices are the caller's business.
// SetObjName returns the text without its leading blanks, as it was stored.
std::string_view SetObjName(Figure& fig, ObjRef ref, std::string_view text);
std::string GetObjName(const Figure& fig, ObjRef ref, std::string_view fallback = {});
void SetObjChk(Figure& fig, ObjRef ref, i16 value);
i16 GetObjChk(const Figure& fig, ObjRef ref);

// The kind a slot letter of the step table names: P, L, C, and N (or any other) a number.
i16 KindOfLetter(char letter);

// Whether ref names an entry 1.. of its kind's table (kinds 0 to 3).
bool RefInTable(const Figure& fig, ObjRef ref);
// Counts(kind) held to the entries its table has, for loops that must not leave it.
int TableCount(const Figure& fig, i16 kind);

// Record clearing: the after-reset values, except that a point keeps locusColor, attr1,
// attr2 and bindIndex, and a line or circle keeps locusColor.
void ClearRecord(NumberRec& r);
void ClearRecord(PointRec& r);
void ClearRecord(LineRec& r);
void ClearRecord(CircleRec& r);

// The default name of point i: "A".."Z", "[", "\", ... up to 52, then its digits.
std::string DefaultPointName(int i);

// A position as a valid point, for constructions that treat line ends or centres as points.
inline PointRec PointAt(Vec2 v, i16 chk = kTrue) {
    PointRec p;
    p.x = v.x;
    p.y = v.y;
    p.chk = chk;
    return p;
}
inline Vec2 PosOf(const PointRec& p) {
    return {p.x, p.y};
}

}  // namespace ov
