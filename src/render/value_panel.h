// The measured-value panel as text and its place in the lower left corner.
#pragma once

#include <string>
#include <vector>

#include "model/figure.h"
#include "model/settings.h"
#include "render/figure_drawing.h"

namespace ov {

// One listed number. A drawing writes head in the text colour, then prevTail after it in the
// background colour to paint the previous value over, then text from the line start again.
struct PanelLine {
    i16 index = 0;         // table index of the number
    std::string head;      // " 3:"
    std::string text;      // " 3:AB =  3.14"
    std::string prevTail;  // "AB =  3.1" with the value of PrevNumbers
};

// Numbers whose attr is -1 or 7 stay out of the panel.
bool IsListed(const NumberRec& n);

// The width of the name column: the longest name over all numbers 1..Counts(0), listed or not.
int NameColumnWidth(const Figure& fig);

// The lines of the listed numbers in index order: index text, ":", the name cut or padded to
// the column width, " = " and the value formatted to MeasureDigits places.
std::vector<PanelLine> ValuePanelLines(const Figure& fig, const Settings& settings);

// Where the lines go, in world coordinates: left edge and line height fontSize * dp * 1.2.
// The top of the last of K lines is 41 pixels above the bottom edge plus one line height.
struct PanelGeometry {
    double left = 0;
    double lineHeight = 0;
    double bottom = 0;  // 41 * dp - MaxOfY
    int lines = 0;      // K

    // The y of the cursor for line j of 1..K; earlier lines lie higher.
    double LineY(int j) const { return (1 + lines - j) * lineHeight + bottom; }
};
PanelGeometry ValuePanelGeometry(const Settings& settings, int lines);

// Draws the listed numbers in the lower left corner: each line's index in the current text
// colour, the previous value painted over in the background colour, then the whole line.
void DrawValuePanel(const Figure& fig, DrawTarget t);

}  // namespace ov
