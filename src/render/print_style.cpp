// The print palette and the contrast it is chosen by.
#include "render/print_style.h"

#include <cmath>

namespace ov {

// Dark colours print as they are; the light ones keep their hue, darkened.
const std::array<Rgb, kPaletteEntries> kPrintPalette{{
    {0, 0, 0},        // black
    {0, 0, 128},      // navy
    {0, 128, 0},      // green
    {0, 128, 128},    // teal
    {128, 0, 0},      // maroon
    {128, 0, 128},    // purple
    {128, 128, 0},    // olive
    kPaper,           // light grey, the background: the paper
    {110, 110, 110},  // grey
    {0, 0, 255},      // blue
    {0, 150, 0},      // lime
    {0, 130, 150},    // aqua
    {220, 0, 0},      // red
    {190, 0, 190},    // magenta
    {150, 120, 0},    // yellow
    {80, 80, 80},     // white
}};

Rgb PrintColor(Rgb c) {
    for (int i = 0; i < kPaletteEntries; ++i)
        if (kPalette[i] == c) return kPrintPalette[i];
    return c;
}

double RelativeLuminance(Rgb c) {
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(Rgb a, Rgb b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace ov
