// A started headless application, and what the selection and drag tests ask of its canvas.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "figure_builder.h"
#include "render/figure_drawing.h"
#include "ui/headless_app.h"

namespace ov::testing {

// A colour index as the canvas receives it.
inline Rgb Palette(i16 index) {
    RecordingAlerts alerts;
    return PaletteColor(index, alerts);
}

struct HeadlessFixture : ::testing::Test {
    void SetUp() override { app.StartUp(641, 401); }

    // A free movable point in colour 1 (as a file draws it; the builder leaves colour 0).
    ObjRef Movable(double x, double y) {
        const ObjRef r = build.FreePoint(x, y);
        app.figure.Points[r.index].color = 1;
        return r;
    }
    ObjRef Fixed(double x, double y) {
        const ObjRef r = Movable(x, y);
        app.figure.Points[r.index].attr2 = 0;
        return r;
    }
    PointRec& Pt(ObjRef r) { return app.figure.Points[r.index]; }

    // Calls since the last Clear of the given operation and colour.
    template <class Pred>
    long CountCalls(Pred pred) const {
        return std::count_if(h.recording.calls.begin(), h.recording.calls.end(), pred);
    }
    long CountCalls(RecordingCanvas::Op op, Rgb color) const {
        return CountCalls([&](const auto& c) { return c.op == op && c.color == color; });
    }

    HeadlessApp h;
    AppState& app = h.app;
    FigureBuilder build{app.figure};
};

}  // namespace ov::testing
