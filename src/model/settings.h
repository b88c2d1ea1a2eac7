// Program-wide settings that live only while the program runs.
#pragma once

#include <string>

#include "model/figure.h"

namespace ov {

constexpr double kDefaultDp = 0.05;
// The current file of a figure that has no file yet.
inline constexpr const char* kUntitledFile = "untitled";

struct Settings {
    i16 MaxOfObj = kDefaultCapacity;
    double dp = kDefaultDp;  // world units per pixel
    double MaxOfX = 0;       // half-extents of the visible area, set by SetScreen
    double MaxOfY = 0;
    std::string CurrentFile = kUntitledFile;
    i16 LocusSW = 0;        // locus traces on (-1) or off (0)
    i16 MeasureDigits = 0;  // decimal places of measured values, 0..20
    i16 DragPoint = 0;      // the point that dragging moves, 0 for none
    i16 LineWidth = 1;      // pixels, 1..10
    double FontSize = 9;    // points, 6..100; the window replaces it by its default font size
    bool ShowNames =
        false;  // names on the figure: the edit mode's switch, never the classic window
};

}  // namespace ov
