// The records one step reads and writes, found through its slots, and the guard that keeps
// results that are not finite numbers out of the tables.
#pragma once

#include <array>
#include <string_view>

#include "model/figure.h"

namespace ov {

// Slot i of each array points at the record that slot names, in the kind the step code
// prescribes for it (the kind stored in the reference is not consulted). An input slot the
// code does not name, or whose index lies outside its table, reads as an undefined object, so
// a damaged file makes the outputs undefined instead of reading beyond a table; such output
// slots are null. Inputs are read through the same records the step writes, so a
// construction that may see one of its inputs as its output copies that input first.
class StepRecords {
  public:
    // Resolves the slots of `step` by the kinds of its code. Entry 0 is an entry like any
    // other; only an index past either end of a table goes unresolved.
    StepRecords(Figure& fig, int step);

    // Every slot the code names, inputs and outputs, was resolved.
    bool Complete() const { return inputsComplete_ && outputsComplete_; }
    // Every output slot the code names was resolved.
    bool OutputsComplete() const { return outputsComplete_; }

    const NumberRec& InNumber(int slot) const { return *static_cast<const NumberRec*>(in_[slot]); }
    const PointRec& InPoint(int slot) const { return *static_cast<const PointRec*>(in_[slot]); }
    const LineRec& InLine(int slot) const { return *static_cast<const LineRec*>(in_[slot]); }
    const CircleRec& InCircle(int slot) const { return *static_cast<const CircleRec*>(in_[slot]); }

    NumberRec& OutNumber(int slot) { return *static_cast<NumberRec*>(out_[slot]); }
    PointRec& OutPoint(int slot) { return *static_cast<PointRec*>(out_[slot]); }
    LineRec& OutLine(int slot) { return *static_cast<LineRec*>(out_[slot]); }
    CircleRec& OutCircle(int slot) { return *static_cast<CircleRec*>(out_[slot]); }

    // Marks every output that could be resolved undefined.
    void InvalidateOutputs();
    // Keeps the geometry of every output before the construction runs.
    void SaveOutputs();
    // An output holding a value that is not finite (overflow at extreme magnitudes, inf * 0,
    // zero to a negative power) gets its saved geometry back and becomes undefined, so that
    // no such value reaches the drawing or the later steps. True when any output was mended.
    bool MendOutputs();
    // Every output gets its saved geometry back and becomes undefined: for steps whose
    // outputs only make sense together.
    void RestoreOutputs();

  private:
    // The geometry of one output: a number's value, a point's position, a line's p1, p2 and
    // dir, a circle's centre and radius. Left unset until SaveOutputs, which runs per step.
    struct Saved {
        double ax, ay, bx, by, cx, cy, value;
    };

    // Whether output `s` holds only finite numbers; its saved geometry back, undefined.
    bool OutputFinite(int s) const;
    void RestoreOutput(int s);

    // Slots 1 to the number the code names are set: inputs to their record or, when the index
    // names nothing, to an undefined stand-in of their kind; outputs to their record or null.
    // One untyped pointer per slot, typed by the code's kinds, keeps the per-step set-up small.
    std::array<const void*, kSlots + 1> in_{};
    std::array<void*, kSlots + 1> out_{};
    std::string_view outKinds_;
    std::array<Saved, kSlots + 1> saved_;
    bool inputsComplete_ = false;
    bool outputsComplete_ = false;
};

}  // namespace ov
