// Captions of measured objects, built from the names of a step's inputs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/figure.h"

namespace ov {

// The caption of a formula: each operand replaced by the name of the number it names, or by
// the number text of its value when it has no name; "N1*N3" gives "AB* 2.5". Empty when an
// operand names no entry of Numbers or the last operand is blank.
std::optional<std::string> FormulaCaption(const Figure& fig, std::string_view formula);

// The caption of the first output of step k by its code's caption rule; empty when the code
// has none or an input or the formula names no object of its table.
std::optional<std::string> StepCaption(const Figure& fig, int k);

// Names the first output of every step that has a caption: measurements, formulas and "L1".
void NameMeasuredObjects(Figure& fig);

}  // namespace ov
