// Drawing points, lines and circles on the recording canvas: colours, marks, limits, strokes.
#include "render/figure_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "figure_builder.h"
#include "render/value_panel.h"
#include "render/viewport.h"
#include "ui/frames.h"

namespace ov {
namespace {

using Op = RecordingCanvas::Op;
using testing::EmptyFigure;
using testing::FigureBuilder;

// Palette index 7 maps to black.
constexpr Rgb kBlack{0, 0, 0};

struct DrawingTest : ::testing::Test {
    // SetScreen fills settings.dp and MaxOfX/MaxOfY, which the drawing code reads, and its
    // viewport goes to the canvas so both agree.
    DrawingTest() { canvas.SetViewport(SetScreen(settings, 641, 481)); }  // MaxOfX 16, MaxOfY 12

    // Builds a fresh target from the fixture's canvas, settings and alerts.
    DrawTarget Target() { return {canvas, settings, alerts}; }
    // Reduces the recording to its operation sequence, so shapes can be compared without
    // coordinates.
    std::vector<Op> Ops() const {
        std::vector<Op> ops;
        for (const auto& c : canvas.calls)
            ops.push_back(c.op);
        return ops;
    }

    Settings settings;
    RecordingCanvas canvas;
    RecordingAlerts alerts;
};

// A valid point (chk kTrue) at (x, y). attr1 carries the mark type; the defaults give mark 1 in
// black.
PointRec Point(double x, double y, i16 mark = 1, i16 color = 7) {
    PointRec p;
    p.x = x;
    p.y = y;
    p.chk = kTrue;
    p.attr1 = mark;
    p.color = color;
    return p;
}

// Index 7 gives black and 0 the background. An index outside the palette is drawn in black and
// reports itself as the alert message, one alert each.
TEST(PaletteColor, ExchangesZeroAndSevenAndReportsIndicesOutsideThePalette) {
    RecordingAlerts alerts;
    EXPECT_EQ(PaletteColor(7, alerts), kBlack);
    EXPECT_EQ(PaletteColor(0, alerts), kBackground);
    EXPECT_EQ(PaletteColor(12, alerts), (Rgb{255, 0, 0}));
    EXPECT_EQ(PaletteColor(4, alerts), (Rgb{128, 0, 0}));
    EXPECT_TRUE(alerts.events.empty());

    EXPECT_EQ(PaletteColor(16, alerts), kBlack);
    EXPECT_EQ(PaletteColor(-1, alerts), kBlack);
    ASSERT_EQ(alerts.events.size(), 2u);
    EXPECT_EQ(alerts.events[0].message, "16");
    EXPECT_EQ(alerts.events[1].message, "-1");
}

// Marks 0, 10 and 17 draw one pixel. Mark 1 is a cross of two lines, 2 a circle, 3 a square
// outline and 4 a filled square. Mark 5 is a triangle of three strokes, and 20 to 23 are circle
// combinations.
TEST_F(DrawingTest, EveryMarkTypeDrawsItsShapes) {
    struct Case {
        i16 mark;
        std::vector<Op> ops;
    };
    const std::vector<Case> cases = {
        {0, {Op::Pixel}},
        {1, {Op::Line, Op::Line}},
        {2, {Op::Circle}},
        {3, {Op::Rect}},
        {4, {Op::FillRect}},
        {5, {Op::Line, Op::Line, Op::Line}},
        {10, {Op::Pixel}},
        {17, {Op::Pixel}},
        {20, {Op::Circle, Op::Circle}},
        {21, {Op::Circle}},
        {22, {Op::Circle, Op::Line, Op::Line}},
        {23, {Op::Circle, Op::Line}},
        // Types without a mark draw nothing.
        {6, {}},
        {7, {}},
        {8, {}},
        {9, {}},
        {18, {}},
        {19, {}},
        {24, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        canvas.calls.clear();
        DrawPoint(Point(1, 2, c.mark), Target());
        EXPECT_EQ(Ops(), c.ops) << "mark " << c.mark;
    }
    // None of the listed types, drawn or not, raises an alert.
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(DrawingTest, MarkSizesFollowTheScale) {
    DrawPoint(Point(1, 2, 1), Target());
    ASSERT_EQ(canvas.calls.size(), 2u);
    // The cross runs diagonally from (x+5dp, y+5dp) to (x-5dp, y-5dp), so its size follows the
    // scale rather than figure units.
    const double a = 5 * settings.dp;
    EXPECT_DOUBLE_EQ(canvas.calls[0].a.x, 1 + a);
    EXPECT_DOUBLE_EQ(canvas.calls[0].a.y, 2 + a);
    EXPECT_DOUBLE_EQ(canvas.calls[0].b.x, 1 - a);
    EXPECT_DOUBLE_EQ(canvas.calls[0].b.y, 2 - a);
    canvas.calls.clear();
    DrawPoint(Point(1, 2, 2), Target());
    // The circle mark's radius is 4dp.
    EXPECT_DOUBLE_EQ(canvas.calls[0].radius, 4 * settings.dp);
}

TEST_F(DrawingTest, TrailMarksTakeTheirColourFromTheTrailRule) {
    struct Case {
        i16 mark;
        i16 color;
        Rgb expected;
    };
    // For marks from 10 upward, a value k picks the colour. k is first derived from the point's
    // colour, then compared with the mark minus 10. The cases cover each branch.
    const std::vector<Case> cases = {
        {10, 5, {0, 0, 128}},  // k = 0 equals 10 - 10, becomes 1: blue
        {11, 5, kBackground},  // k stays 0: the background
        {11, 0, {0, 128, 0}},  // colour 0 makes k 1, which equals 11 - 10: 2
        {12, 0, {0, 0, 128}},  // k 1
        {10, 0, {0, 0, 128}},  // k 1, not 0
    };
    for (const Case& c : cases) {
        canvas.calls.clear();
        DrawPoint(Point(0, 0, c.mark, c.color), Target());
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].color, c.expected) << c.mark << " colour " << c.color;
    }
}

TEST_F(DrawingTest, PointsAndCirclesBeyondTheLimitsAreLeftOut) {
    struct Case {
        double x, y;
        bool drawn;
    };
    // A coordinate of exactly 1000 in magnitude is still drawn; 1000.5 and NaN are left out.
    for (const Case& c : std::vector<Case>{{1000, 0, true},
                                           {-1000, 1000, true},
                                           {1000.5, 0, false},
                                           {0, -1000.5, false},
                                           {std::nan(""), 0, false}}) {
        canvas.calls.clear();
        DrawPoint(Point(c.x, c.y), Target());
        EXPECT_EQ(!canvas.calls.empty(), c.drawn) << c.x << ", " << c.y;
    }
    struct CircleCase {
        double radius;
        bool drawn;
    };
    // For circles, radius 0 still draws. Radii above 1000, negative radii and NaN draw nothing.
    for (const CircleCase& c : std::vector<CircleCase>{
             {1000, true}, {0, true}, {1000.5, false}, {-1, false}, {std::nan(""), false}}) {
        canvas.calls.clear();
        CircleRec circle;
        circle.chk = kTrue;
        circle.color = 7;
        circle.radius = c.radius;
        DrawCircle(circle, Target());
        EXPECT_EQ(!canvas.calls.empty(), c.drawn) << c.radius;
    }
}

TEST_F(DrawingTest, LineStrokesByKind) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    // MaxOfX 16: E = 80 for lines near the origin.
    const i16 line = b.Line({0, 0}, {1, 0}, 0).index;
    const i16 segment = b.Line({1, 1}, {4, 5}, 1).index;
    const i16 ray = b.Line({0, 0}, {0, 2}, 2).index;
    const i16 back = b.Line({0, 0}, {0, 2}, 3).index;
    const i16 none = b.Line({0, 0}, {0, 2}, 4).index;
    struct Case {
        i16 index;
        Vec2 from, to;
    };
    // Kind 0 runs E in both directions from the first point, and kind 1 joins its two points. Kind
    // 2 runs E along the direction from the first point, while kind 3 starts at the second point
    // and runs E back, so 2 - 80 gives -78.
    for (const Case& c : std::vector<Case>{{line, {-80, 0}, {80, 0}},
                                           {segment, {1, 1}, {4, 5}},
                                           {ray, {0, 0}, {0, 80}},
                                           {back, {0, 2}, {0, -78}}}) {
        Vec2 from, to;
        ASSERT_TRUE(LineStroke(fig.Lines[c.index], settings, from, to)) << c.index;
        EXPECT_DOUBLE_EQ(from.x, c.from.x) << c.index;
        EXPECT_DOUBLE_EQ(from.y, c.from.y) << c.index;
        EXPECT_DOUBLE_EQ(to.x, c.to.x) << c.index;
        EXPECT_DOUBLE_EQ(to.y, c.to.y) << c.index;
    }
    Vec2 from, to;
    // Kind 4 has no stroke, and LineStroke reports that by returning false.
    EXPECT_FALSE(LineStroke(fig.Lines[none], settings, from, to));
}

TEST_F(DrawingTest, AFarLineToTheLowerLeftStillCrossesTheWindow) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 i = b.Line({-500, -500}, {-499, -499}, 0).index;
    Vec2 from, to;
    // A reach fixed at 80 would end at about -443 and never reach the window. Scaling with L
    // carries the stroke across x = ±16.
    ASSERT_TRUE(LineStroke(fig.Lines[i], settings, from, to));
    // L is the largest magnitude, 500: the stroke runs 2500 along dir on both sides of p1.
    EXPECT_LT(from.x, -16);
    EXPECT_GT(to.x, 16);
    EXPECT_NEAR(to.x - to.y, 0, 1e-9);  // still on the line y = x, through the origin
}

TEST_F(DrawingTest, StrokesThatAreNotFiniteAreDropped) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Line({1e200, 1e200}, {2e200, 1e200}, 0);
    b.Line({1e308, 0}, {1.5e308, 0}, 2);  // E * dir overflows
    // Forcing the direction to (1, 0) makes the reach from 1e308 overflow to infinity.
    fig.Lines[2].dir = {1, 0};
    DrawFigure(fig, Target());
    // Whatever reaches the canvas must be finite; strokes that are not finite are dropped.
    for (const auto& c : canvas.calls) {
        EXPECT_TRUE(std::isfinite(c.a.x) && std::isfinite(c.a.y));
        EXPECT_TRUE(std::isfinite(c.b.x) && std::isfinite(c.b.y));
    }
}

TEST_F(DrawingTest, DrawFigureSkipsColourZeroTrailPointsAndInvalidObjects) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(1, 1);                               // drawn black
    fig.Points[b.Point(2, 2).index].color = 0;   // invisible
    fig.Points[b.Point(3, 3).index].attr1 = 10;  // a trail point
    b.Point(4, 4, 0);                            // invalid
    b.Line({1, 1}, {2, 2}, 1, 0);                // invalid segment between valid ends
    b.Circle({0, 0}, 2);
    // Points 1, 2 and 4 get mark 0, a single pixel, and point 3 gets trail mark 10.
    for (int i = 1; i <= 4; ++i)
        fig.Points[i].attr1 = i == 3 ? 10 : 0;

    // Only point 1 and the circle are drawn. Colour 0 hides point 2, DrawFigure leaves trail point
    // 3 out, and point 4 and the segment are invalid.
    DrawFigure(fig, Target());
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].op, Op::Pixel);
    EXPECT_DOUBLE_EQ(canvas.calls[0].a.x, 1);
    EXPECT_EQ(canvas.calls[0].color, kBlack);
    EXPECT_EQ(canvas.calls[1].op, Op::Circle);
}

TEST_F(DrawingTest, DrawObjectStylesPickTheColour) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 i = b.Circle({0, 0}, 2).index;
    fig.Circles[i].color = 9;
    fig.Circles[i].locusColor = 12;
    // The style alone picks the colour: the circle's own colour 9, its locus colour 12, or the
    // background to erase it.
    for (auto [style, expected] : std::vector<std::pair<i16, Rgb>>{{StyleOwnColor, {0, 0, 255}},
                                                                   {StyleLocusColor, {255, 0, 0}},
                                                                   {StyleErase, kBackground}}) {
        canvas.calls.clear();
        DrawObject(fig, {KindCircle, i}, style, Target());
        ASSERT_EQ(canvas.calls.size(), 1u);
        EXPECT_EQ(canvas.calls[0].color, expected) << style;
    }
    // Drawing in another style does not change the stored colour.
    EXPECT_EQ(fig.Circles[i].color, 9);  // the table keeps its colour
    canvas.calls.clear();
    // Number objects have nothing to draw, and indices past the table or below zero are ignored
    // without drawing.
    DrawObject(fig, {KindNumber, 1}, StyleOwnColor, Target());
    DrawObject(fig, {KindPoint, 31}, StyleOwnColor, Target());
    DrawObject(fig, {KindCircle, -3}, StyleOwnColor, Target());
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(DrawingTest, ABadColourIsReportedOncePerStroke) {
    // Colour 16 is reported once per stroke, not once per point. Each of the three strokes still
    // draws in black.
    DrawPoint(Point(0, 0, 5, 16), Target());  // a triangle: three strokes
    ASSERT_EQ(alerts.events.size(), 3u);
    for (const auto& e : alerts.events)
        EXPECT_EQ(e.message, "16");
    for (const auto& c : canvas.calls)
        EXPECT_EQ(c.color, kBlack);
}

// A figure with no objects redraws as a single clear in the background colour.
TEST_F(DrawingTest, RedrawOfAnEmptyFigureClearsAndDrawsNothingElse) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    RedrawAll(fig, Target());
    EXPECT_EQ(Ops(), std::vector<Op>{Op::Clear});
    EXPECT_EQ(canvas.calls[0].color, kBackground);
}

// A redraw sets chk to kTrue for every valid number and point, whatever chk held before, and
// leaves the invalid point at 0.
TEST_F(DrawingTest, RedrawTurnsDefinedChksToMinusOneAndDrawsFigurePanelAndTraces) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    fig.Numbers[b.Number(2.5).index].chk = 2;
    fig.Points[b.Point(1, 1).index].chk = 5;
    b.Point(2, 2, 0);
    fig.LocusCount[KindCircle] = 1;
    fig.CircleLoci[1].chk = kTrue;
    fig.CircleLoci[1].color = 12;
    fig.CircleLoci[1].radius = 3;

    RedrawAll(fig, Target());
    EXPECT_EQ(fig.Numbers[1].chk, kTrue);
    EXPECT_EQ(fig.Points[1].chk, kTrue);
    EXPECT_EQ(fig.Points[2].chk, 0);
    // Clear, the point, the panel's three writes, then the stored circle on top.
    EXPECT_EQ(Ops(),
              (std::vector<Op>{Op::Clear, Op::Pixel, Op::Text, Op::Text, Op::Text, Op::Circle}));
    // The stored circle locus, colour 12, is drawn last, in red.
    EXPECT_EQ(canvas.calls.back().color, (Rgb{255, 0, 0}));
}

TEST_F(DrawingTest, ValuePanelPaintsThePreviousValueOverInTheBackground) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Number(2.5);
    SetObjName(fig, {KindNumber, 1}, "AB");
    fig.PrevNumbers[1].value = 2.25;
    settings.MeasureDigits = 2;
    settings.FontSize = 10;
    canvas.SetTextColor({0, 0, 128});

    DrawValuePanel(fig, Target());
    ASSERT_EQ(canvas.calls.size(), 3u);
    // The line height h is the font size times dp times 1.2. The first line sits at y = h + 41dp -
    // MaxOfY, measured down from the top of the view.
    const double h = 10 * settings.dp * 1.2;
    const double y = h + 41 * settings.dp - settings.MaxOfY;
    const auto& head = canvas.calls[0];
    const auto& erase = canvas.calls[1];
    const auto& line = canvas.calls[2];
    // The index head is written first without ending the line, in the current text colour, at the
    // left edge.
    EXPECT_EQ(head.text, " 1:");
    EXPECT_FALSE(head.endLine);
    EXPECT_EQ(head.color, (Rgb{0, 0, 128}));
    EXPECT_DOUBLE_EQ(head.a.x, -settings.MaxOfX);
    EXPECT_DOUBLE_EQ(head.a.y, y);
    // The previous value, 2.25 at two digits, is rewritten in the background colour to paint over
    // what was on screen before.
    EXPECT_EQ(erase.text, "AB =  2.25");
    EXPECT_EQ(erase.color, kBackground);
    EXPECT_GT(erase.a.x, head.a.x);  // written after the index, on the same line
    // Then the whole line is written with the new value. 2.5 padded to two fraction characters
    // leaves a trailing blank.
    EXPECT_EQ(line.text, " 1:AB =  2.5 ");
    EXPECT_EQ(line.color, (Rgb{0, 0, 128}));
    EXPECT_DOUBLE_EQ(line.a.y, y);
    // After the panel is drawn, the canvas's text colour is back to what it was before.
    EXPECT_EQ(canvas.TextColor(), (Rgb{0, 0, 128}));
}

}  // namespace
}  // namespace ov
