// Texts and positions of the measured-value panel.
#include "render/value_panel.h"

#include <algorithm>

#include "model/fixed_text.h"
#include "model/number_text.h"

namespace ov {

namespace {

// Line height is 1.2 font heights: FontSize 10 at dp 0.05 gives 10 * 0.05 * 1.2 = 0.6 world units
// per line.
constexpr double kLineSpacing = 1.2;
// The margin is in pixels; ValuePanelGeometry multiplies it by dp to get world units above the
// bottom edge -MaxOfY.
constexpr double kBottomMarginPx = 41;

// Numbers 1..n exist in both tables, whatever Counts(0) claims.
int PanelCount(const Figure& fig) {
    int n = fig.Counts[KindNumber];
    // Index 0 is not a number, so a table of size s holds at most s - 1 of them: Counts 5 with 4
    // Numbers entries gives 3, and a negative result becomes 0.
    n = std::min<int>(n, static_cast<int>(fig.Numbers.size()) - 1);
    n = std::min<int>(n, static_cast<int>(fig.PrevNumbers.size()) - 1);
    return std::max(n, 0);
}

}  // namespace

bool IsListed(const NumberRec& n) {
    return n.attr != kNumberUnlisted && n.attr != kNumberHidden;
}

int NameColumnWidth(const Figure& fig) {
    std::size_t w = 0;
    // Unlisted numbers count too, so hiding one does not change the column width.
    for (int i = 1; i <= PanelCount(fig); ++i)
        w = std::max(w, CharCount(fig.Numbers[i].name.View()));
    return static_cast<int>(w);
}

std::vector<PanelLine> ValuePanelLines(const Figure& fig, const Settings& settings) {
    const std::size_t w = NameColumnWidth(fig);
    std::vector<PanelLine> lines;
    for (int i = 1; i <= PanelCount(fig); ++i) {
        const NumberRec& rec = fig.Numbers[i];
        if (!IsListed(rec)) continue;
        std::string name = PadRight(TrimLeft(rec.name.View()), w) + " = ";
        PanelLine line;
        line.index = static_cast<i16>(i);
        line.head = IndexText(i) + ":";
        line.text = line.head + name + FormatMeasure(NumberText(rec.value), settings.MeasureDigits);
        // prevTail leaves out head because the drawing writes it right after head, where the value
        // column starts in both texts.
        line.prevTail =
            name + FormatMeasure(NumberText(fig.PrevNumbers[i].value), settings.MeasureDigits);
        lines.push_back(std::move(line));
    }
    return lines;
}

PanelGeometry ValuePanelGeometry(const Settings& settings, int lines) {
    PanelGeometry g;
    g.left = -settings.MaxOfX;
    g.lineHeight = settings.FontSize * settings.dp * kLineSpacing;
    g.bottom = kBottomMarginPx * settings.dp - settings.MaxOfY;
    g.lines = lines;
    return g;
}

void DrawValuePanel(const Figure& fig, DrawTarget t) {
    const std::vector<PanelLine> lines = ValuePanelLines(fig, t.settings);
    // With no listed numbers nothing is drawn, and neither the cursor nor the text colour is
    // touched.
    if (lines.empty()) return;
    const PanelGeometry g = ValuePanelGeometry(t.settings, static_cast<int>(lines.size()));
    Canvas& c = t.canvas;
    for (int j = 1; j <= g.lines; ++j) {
        const PanelLine& line = lines[j - 1];
        const Vec2 at{g.left, g.LineY(j)};
        // Read for each line because the colour is switched to the background for prevTail and set
        // back before the full line.
        const Rgb text = c.TextColor();
        c.SetCursor(at);
        c.WriteText(line.head, false);
        c.SetTextColor(kPalette[kBackgroundEntry]);
        c.WriteText(line.prevTail, true);
        c.SetTextColor(text);
        // Back to the line start, so the full text is written over the head and the tail just
        // painted in the background colour.
        c.SetCursor(at);
        c.WriteText(line.text, true);
    }
}

}  // namespace ov
