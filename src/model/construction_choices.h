// What the edit mode's construction menus offer: one row per choice, beside the step table.
#pragma once

#include <span>
#include <string_view>

#include "model/figure.h"
#include "model/step_table.h"

namespace ov {

// The menus that open a chooser: the entries of "作図(継続)".
enum class ChoiceMenu : std::uint8_t { Point, Line, Segment, Ray, Circle, Complex, Measure, Calc };

struct ConstructionChoice {
    ChoiceMenu menu;
    StepOp op;  // Unknown: a free point where the teacher clicks, made by no step
    std::string_view text;
    i16 lineKind = LineFull;  // of every line the step makes
    // Numbers the step takes as fixed constants after its picked inputs (the midpoint is
    // "PN" with 1 and 1), standing in the last number slots; kNoFixed for none.
    double fixed1 = kNoFixed;
    double fixed2 = kNoFixed;
    static constexpr double kNoFixed = -1e308;
};

// Every choice, grouped by menu in display order.
std::span<const ConstructionChoice> ConstructionChoices();

// The title of a menu's chooser, e.g. "点の作図".
std::string_view ChoiceMenuTitle(ChoiceMenu menu);

// How many slots the teacher picks: the step's inputs without the fixed numbers; one click
// for a free point and for "PBND", which has no inputs but is placed where it is clicked.
int PickedSlots(const ConstructionChoice& c);
// What the teacher picks for a slot when it has a role of its own (the vertex of an angle, the
// centre of a circle), e.g. "頂点"; empty when the kind word and the count say enough.
std::string_view SlotRole(StepOp op, int slot);

// How many fixed numbers follow them.
int FixedSlots(const ConstructionChoice& c);

}  // namespace ov
