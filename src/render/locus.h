// Locus traces: erasing or tracing old pictures while dragging, the stores, the trail points.
#pragma once

#include "model/figure.h"
#include "render/figure_drawing.h"

namespace ov {

// The stores grow by this many entries when a copy would not fit; the 16-bit counters stop
// them at kLocusCountLimit copies, beyond which copies are refused (tracing on screen goes on).
constexpr int kLocusGrowth = 50;
constexpr int kLocusCountLimit = 32767;

// Erases (locus switch off) or repaints in its locus colour (on) the object's current
// picture; with the switch on and a locus colour set, also stores a copy whose color is its
// locusColor. Fixed objects (chk 2) are left alone. ref must be a point, line or circle.
void TraceObject(Figure& fig, ObjRef ref, DrawTarget t);

// Paints every stored copy: points, then lines, then circles.
void DrawLoci(const Figure& fig, DrawTarget t);

// Draws every point of mark type 10 or more in its locus colour; stores nothing.
void DrawTrailPoints(const Figure& fig, DrawTarget t);

// The last entry of each store (200 after a reset, then 250, 300, ...).
int LocusLastEntry(const Figure& fig, i16 kind);

}  // namespace ov
