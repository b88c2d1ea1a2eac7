// Making and changing figures by hand: picking objects, appending steps and their outputs,
// deleting the last step, and the tables an undo brings back.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/construction_choices.h"
#include "model/figure.h"
#include "model/settings.h"

namespace ov {

// A click picks what lies within this many pixels of it.
constexpr double kPickPixels = 5;

// Marks of new points: a constructed point a small circle, a free one a square.
constexpr i16 kConstructedMark = 2;
constexpr i16 kFreeMark = 3;
constexpr i16 kNewColor = 7;

// The distance from p to the drawn picture of ref: a point's position, a line's drawn part
// (the segment, the ray or the whole line), a circle's outline. Infinite for an object that
// is not drawn (undefined, colour 0, a trail point).
double DistanceToDrawn(const Figure& fig, ObjRef ref, Vec2 p);

// The drawn object of kind nearest p within tolerance; ties go to the lower index.
std::optional<ObjRef> NearestObject(const Figure& fig, i16 kind, Vec2 p, double tolerance);
// A line or circle within tolerance, the nearer of the two kinds.
std::optional<ObjRef> NearestCarrier(const Figure& fig, Vec2 p, double tolerance);

// Why a change that would leave the tables was refused.
enum class LimitRefusal { None, Steps, Objects, Outputs };
struct LimitCheck {
    LimitRefusal refusal = LimitRefusal::None;
    i16 kind = 0;  // for Objects: the kind that is full
};
// Whether steps more steps and objects[kind] more objects of each kind still fit.
LimitCheck CheckLimits(const Figure& fig, int steps, const std::array<int, 4>& objects);
// The Japanese message of a refusal, naming the limit.
std::string LimitMessage(const Figure& fig, LimitCheck check);

// The name a new object at index of kind gets: its default name as the reset gives it, or the
// next default name no other object of the kind uses.
std::string FreshName(const Figure& fig, i16 kind, i16 index);

// Appenders; the caller has checked the limits. Each returns the new object.
ObjRef AddFreePoint(Figure& fig, Vec2 at);
// A "PBND" step and its movable point on the carrier, at the carrier's point nearest at.
ObjRef AddBoundPoint(Figure& fig, ObjRef carrier, Vec2 at);
// A number no step writes, listed in the value panel under its value unless hidden.
ObjRef AddConstant(Figure& fig, double value, bool hidden);

// The objects one step of the choice makes, by kind.
std::array<int, 4> OutputsOf(StepOp op);

// Appends the step of choice with its inputs (the fixed numbers already among them) and new
// outputs; a formula for "CALC". The figure is not recomputed. Returns the step's number.
int AppendStep(Figure& fig, const ConstructionChoice& choice, std::span<const ObjRef> inputs,
               std::string_view formula = {});

// Removes the last step and its outputs. Objects after a removed one move down and every
// reference to them follows. Refused (with a Japanese reason, nothing changed) when there is
// no step, when a point is bound to an output, or when a formula names a number that would
// move (formulas name numbers by index).
std::optional<std::string> DeleteLastStep(Figure& fig);

// The objects of kind no step writes: numbers are the figure's constants, which
// "変数の値を変える" offers; such points can be made movable or fixed.
std::vector<ObjRef> UnwrittenObjects(const Figure& fig, i16 kind);

// The figure's tables and procedure, without the trace stores and the previous tables: what
// an undo brings back. Only the used entries are kept.
struct FigureTables {
    std::vector<NumberRec> numbers;
    std::vector<PointRec> points;
    std::vector<LineRec> lines;
    std::vector<CircleRec> circles;
    std::array<i16, kCountsSize> counts{};
    std::vector<FixedText<kStepCodeWidth>> codes;
    std::vector<StepSlots> inputs, outputs;
    std::vector<i16> rev;
    std::size_t Bytes() const;
};
FigureTables CaptureTables(const Figure& fig);
// The entries beyond the kept ones become as a reset leaves them.
void RestoreTables(Figure& fig, const FigureTables& tables);

// What turns one state of the tables into another: the counts and the records and steps that
// differ, each record whole or, when only its part before the name differs, just that part.
struct TablesPatch {
    struct Piece {
        i16 kind;  // an object kind, or kStepPiece for a step
        i16 index;
        std::vector<unsigned char> bytes;
    };
    static constexpr i16 kStepPiece = 4;
    std::array<i16, kCountsSize> counts{};
    i16 stepCount = 0;
    std::vector<Piece> pieces;
    std::size_t Bytes() const;
};
// The patch that turns from into to, and its use on tables of the same capacity.
TablesPatch DiffTables(const FigureTables& from, const FigureTables& to);
FigureTables ApplyPatch(const FigureTables& from, const TablesPatch& patch);

// Undo and redo, each entry the patch back to the tables before a change; the oldest are
// dropped beyond a thousand.
class UndoHistory {
  public:
    static constexpr std::size_t kMaxEntries = 1000;
    // The tables before a change; forgets what could be redone. The change itself is taken
    // from the tables at the next record, undo or redo.
    void Record(FigureTables before);
    // The figure's tables as they were before the last change, or after the last undone one;
    // false when there is none.
    bool Undo(Figure& fig);
    bool Redo(Figure& fig);
    void Clear();
    bool CanUndo() const { return pending_.has_value() || !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t Bytes() const;

  private:
    // The pending tables become the patch from current back to them.
    void Seal(const FigureTables& current);
    static bool Move(std::vector<TablesPatch>& from, std::vector<TablesPatch>& to, Figure& fig);
    std::optional<FigureTables> pending_;
    std::vector<TablesPatch> undo_, redo_;
};

// The text by which a chooser lists an object: the kind word and its name, e.g. "点A".
std::string ObjectLabel(const Figure& fig, ObjRef ref);

}  // namespace ov
