// Drawing the figure tables: the palette, the marks of points, lines, circles and the tables.
#pragma once

#include <array>

#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"
#include "render/canvas.h"

namespace ov {

// The fixed 16-colour palette; entry 7, light grey, is the drawing area's background.
constexpr int kPaletteEntries = 16;
constexpr int kBackgroundEntry = 7;
extern const std::array<Rgb, kPaletteEntries> kPalette;
inline constexpr Rgb kBackground{192, 192, 192};

// The colours a drawing style selects.
enum DrawStyle : i16 {
    StyleOwnColor = 0,     // the object's own color
    StyleLocusColor = 10,  // its locusColor
    StyleErase = 20,       // colour index 0, the background
};

// Mark types (attr1 of a point) that DrawPoint knows; any other value draws nothing.
enum MarkType : i16 {
    MarkPixel = 0,
    MarkCross = 1,
    MarkCircle = 2,
    MarkSquare = 3,
    MarkFilledSquare = 4,
    MarkTriangle = 5,
    MarkTrailFirst = 10,  // 10..17: a pixel whose colour follows the trail rule
    MarkTrailLast = 17,
    MarkRings = 20,
    MarkSmallRing = 21,
    MarkRingCross = 22,
    MarkRingBar = 23,
};

// Points beyond +-1000 in either coordinate and circles above radius 1000 are not drawn.
constexpr double kDrawLimit = 1000;

// Everything a drawing routine needs besides the record: the surface, the settings that map
// and size what is drawn, and the message box of a bad colour index.
struct DrawTarget {
    Canvas& canvas;
    const Settings& settings;
    Alerts& alerts;
};

// The colour of a stored colour index: 0 and 7 exchanged, so index 0 is the background. An
// index outside the palette shows a message box with the number and gives black.
Rgb PaletteColor(i16 index, Alerts& alerts);

// The records as passed in, in their own color; invalid ones draw nothing.
void DrawPoint(const PointRec& point, DrawTarget t);
void DrawLine(const LineRec& line, DrawTarget t);
void DrawCircle(const CircleRec& circle, DrawTarget t);

// The straight stroke DrawLine draws for a line, long enough to leave the visible area;
// false when the kind draws nothing or the stroke is not a finite one.
bool LineStroke(const LineRec& line, const Settings& settings, Vec2& from, Vec2& to);

// The object ref designates, in the colour of style; the table is not changed. Numbers and
// references outside the tables draw nothing.
void DrawObject(const Figure& fig, ObjRef ref, i16 style, DrawTarget t);

// Every point, line and circle in its own colour, kind by kind in index order. Points of mark
// type 10 or more (trail points) and objects of colour 0 are left out.
void DrawFigure(const Figure& fig, DrawTarget t);

// The names of the visible points, lines and circles, each in its object's colour and the
// current font, beside its mark or at a point of the line or circle inside the visible area.
// From the previous tables with erase, in the background colour: what the last drawing of
// the names painted is taken away.
void DrawNames(const Figure& fig, DrawTarget t, bool erase = false);

}  // namespace ov
