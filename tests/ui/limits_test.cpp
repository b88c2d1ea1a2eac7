// The limits of the interaction: a full mode stack, drawing areas of a pixel or two, odd
// answers, carriers that are gone, endless zooming and a figure with nothing valid in it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "render/viewport.h"
#include "sample_figures.h"
#include "ui/dragging.h"

namespace ov {
namespace {

using Op = RecordingCanvas::Op;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Every object of the figure gets a colour of its own, so that the figure is drawn.
void Colour(Figure& fig) {
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
        fig.Points[i].color = static_cast<i16>(1 + i % 6);
    for (int i = 1; i <= fig.Counts[KindLine]; ++i)
        fig.Lines[i].color = static_cast<i16>(1 + i % 6);
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i)
        fig.Circles[i].color = static_cast<i16>(1 + i % 6);
}

// A line record as given, in colour 2 with locus colour 3.
LineRec LineOf(Vec2 p1, Vec2 p2, i16 chk, i16 lineKind, Vec2 dir) {
    LineRec l;
    l.p1 = p1;
    l.p2 = p2;
    l.chk = chk;
    l.lineKind = lineKind;
    l.dir = dir;
    l.color = 2;
    l.locusColor = 3;
    return l;
}

struct LimitsTest : testing::HeadlessFixture {
    // The Euler line of a triangle, drawn, with a circle about A through B and a movable
    // point on it (point 7).
    void BuildFigure() {
        testing::BuildEulerLine(app.figure);
        const ObjRef k = build.Out(KindCircle);
        build.Step("C2", {{KindPoint, 1}, {KindPoint, 2}}, {k});
        build.BoundPoint(k, 1);
        Colour(app.figure);
        app.RedrawAll();
    }

    // The first recorded call that hands the canvas a coordinate or radius that is not a
    // finite number, as text; empty when there is none.
    std::string FirstNonFiniteCall() const {
        for (const RecordingCanvas::Call& c : h.recording.calls)
            if (!Finite(c.a) || !Finite(c.b) || !std::isfinite(c.radius))
                return "call of kind " + std::to_string(static_cast<int>(c.op)) + " at " +
                       std::to_string(c.a.x) + "," + std::to_string(c.a.y);
        return {};
    }
    // Strokes in any colour but the background's: erasing draws in the background.
    long Strokes() const {
        return CountCalls([](const RecordingCanvas::Call& c) {
            return c.op != Op::Clear && c.op != Op::Text && !(c.color == kBackground);
        });
    }
};

// "1点を動かす" confirmed again and again nests one deform mode each time, and the disabled
// "複数の点を動かす" pushes one more: the stack fills through the commands themselves. On the
// full stack every command that pushes is refused without touching the stack, and steps still
// move the point.
TEST_F(LimitsTest, CommandsOnAFullModeStackLeaveItAsItIs) {
    const ObjRef a = Movable(0, 0);
    app.RedrawAll();
    for (int round = 0; round < 120; ++round) {
        app.RunCommand(MenuCommand::Deform1Pt);
        app.KeyPressed(kKeyEnter);
    }
    // The choice needs two free entries; at 99 the deform push succeeds and is taken back.
    EXPECT_EQ(app.modes.ModeTop, 99);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(app.settings.DragPoint, a.index);
    h.dialogs.inputReplies = {"1"};
    app.RunCommand(MenuCommand::DeformPts);
    ASSERT_EQ(app.modes.ModeTop, 100);
    const ModeStack full = app.modes;
    EXPECT_EQ(full.Entries[100], ModeDeform);

    h.alerts.Clear();
    app.RunCommand(MenuCommand::Deform1Pt);
    h.dialogs.inputReplies = {"1"};
    app.RunCommand(MenuCommand::DeformPts);
    app.MousePressed(kMouseLeft, {2, 3});
    EXPECT_EQ(Pt(a).x, 2);
    EXPECT_EQ(Pt(a).y, 3);
    app.KeyPressed(kKeyDown);
    EXPECT_DOUBLE_EQ(Pt(a).y, 2.5);
    app.MouseMoved(kMouseLeft, {-1, -1});
    EXPECT_EQ(Pt(a).x, -1);
    app.LoadCommand("");  // the load pushes nothing, so it pops nothing
    EXPECT_EQ(app.modes.ModeTop, 100);
    EXPECT_EQ(app.modes.Entries, full.Entries);
    EXPECT_EQ(h.view.panels[1], "変形");
    EXPECT_GT(h.alerts.Beeps(), 0);  // each refused push beeps

    // Escape pops as ever.
    app.KeyPressed(kKeyEscape);
    EXPECT_EQ(app.modes.ModeTop, 99);
    EXPECT_EQ(app.modes.Entries[100], 0);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
}

// An area of 0, 1 or 2 pixels in either direction: the half-extents stay finite numbers, the
// mapping and the pointer conversion give finite positions, and the full redraw, a press in
// the deform mode and an arrow key all work.
TEST_F(LimitsTest, DrawingAreasOfAtMostTwoPixels) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{0, 0},   {1, 1},   {2, 2},   {0, 401}, {641, 0},
                          {1, 401}, {641, 1}, {2, 401}, {641, 2}, {2, 0}};
    for (const Size& size : sizes) {
        SetUp();
        BuildFigure();
        const std::string label = std::to_string(size.w) + "x" + std::to_string(size.h);
        app.Resize(size.w, size.h);
        const Settings& s = app.settings;
        EXPECT_DOUBLE_EQ(s.MaxOfX, std::max(size.w - 1, 0) * s.dp / 2) << label;
        EXPECT_DOUBLE_EQ(s.MaxOfY, std::max(size.h - 1, 0) * s.dp / 2) << label;
        EXPECT_EQ(h.recording.viewport.widthPx, size.w) << label;

        const Viewport view = ViewportOf(s, size.w, size.h);
        for (PixelPos px : {PixelPos{0, 0}, PixelPos{double(size.w), double(size.h)},
                            PixelPos{0.5, 0.5}, PixelPos{-3, 700}}) {
            const Vec2 w = view.ToWorld(px);
            EXPECT_TRUE(Finite(w)) << label << " pixel " << px.c << "," << px.r;
            const PixelPos back = view.ToPixel(w);
            EXPECT_TRUE(std::isfinite(back.c) && std::isfinite(back.r)) << label;
        }
        const PixelPos far = view.ToPixel({1e300, -1e300});
        EXPECT_TRUE(std::isfinite(far.c) && std::isfinite(far.r)) << label;

        // A press where the window would report it: the free point A goes to that position.
        app.PushMode(ModeDeform);
        app.settings.DragPoint = 1;
        const Vec2 pointer = view.ToWorld({size.w * 0.75, size.h * 0.25});
        app.MousePressed(kMouseLeft, pointer);
        EXPECT_EQ(Pt({KindPoint, 1}).x, double(PointerCoord(pointer.x))) << label;
        EXPECT_EQ(Pt({KindPoint, 1}).y, double(PointerCoord(pointer.y))) << label;
        const double y = Pt({KindPoint, 1}).y;
        app.KeyPressed(kKeyUp);
        EXPECT_DOUBLE_EQ(Pt({KindPoint, 1}).y, y + 0.5) << label;
        app.settings.DragPoint = 7;  // on the circle
        app.MousePressed(kMouseLeft, pointer);
        app.KeyPressed(kKeyRight);
        EXPECT_NE(Pt({KindPoint, 7}).chk, 0) << label;
        EXPECT_EQ(FirstNonFiniteCall(), "") << label;

        app.KeyPressed(kKeyEscape);  // the full redraw
        EXPECT_EQ(FirstNonFiniteCall(), "") << label;
        EXPECT_GT(Strokes(), 0) << label;
        EXPECT_EQ(h.alerts.Beeps(), int(h.alerts.events.size())) << label;  // no message box

        app.Resize(641, 401);
        EXPECT_DOUBLE_EQ(s.MaxOfX, 16) << label;
    }
}

// Odd answers to the three settings boxes, through the commands: every setting stays in its
// range, the figure is redrawn, and the value panel still writes with a usable font.
TEST_F(LimitsTest, SettingsBoxesWithOddAnswersKeepEverySettingInRange) {
    BuildFigure();
    app.settings.LineWidth = 3;
    app.settings.FontSize = 14;
    app.settings.MeasureDigits = 4;
    struct Case {
        std::string answer;
        i16 width;
        double font;
        i16 digits;
    };
    const Case cases[] = {
        {"1e400", 10, 100, 20}, {"-1e400", 1, 6, 0}, {"nan", 3, 14, 4}, {"-inf", 3, 14, 4},
        {"", 3, 14, 4},         {"   ", 3, 14, 4},   {"abc", 3, 14, 4}, {"1e-400", 1, 6, 0},
    };
    for (const Case& c : cases) {
        app.settings.LineWidth = 3;
        app.settings.FontSize = 14;
        app.settings.MeasureDigits = 4;
        h.dialogs.inputReplies = {c.answer, c.answer, c.answer};
        const int clears = h.recording.clears;
        app.RunCommand(MenuCommand::Width);
        app.RunCommand(MenuCommand::Font);
        app.RunCommand(MenuCommand::Keta);
        EXPECT_EQ(app.settings.LineWidth, c.width) << '"' << c.answer << '"';
        EXPECT_EQ(app.settings.FontSize, c.font) << '"' << c.answer << '"';
        EXPECT_EQ(app.settings.MeasureDigits, c.digits) << '"' << c.answer << '"';
        EXPECT_EQ(h.recording.clears, clears + 3) << '"' << c.answer << '"';
        EXPECT_EQ(h.recording.lineWidth, c.width) << '"' << c.answer << '"';
        EXPECT_EQ(h.recording.fontSize, c.font) << '"' << c.answer << '"';
        EXPECT_EQ(FirstNonFiniteCall(), "") << '"' << c.answer << '"';
    }
    EXPECT_TRUE(h.alerts.events.empty());
}

// A movable point on a carrier that is undefined, degenerate or has only garbage coordinates:
// pointer and key steps leave the point where it was, and nothing that is not a number
// reaches the canvas.
TEST_F(LimitsTest, StepsOnAPointWhoseCarrierIsInvalid) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    enum Carrier { UndefinedLine, UndefinedCircle, RadiusZero, EndsTogether, UndefinedPoint };
    for (Carrier carrier :
         {UndefinedLine, UndefinedCircle, RadiusZero, EndsTogether, UndefinedPoint}) {
        SetUp();
        ObjRef on;
        switch (carrier) {
            case UndefinedLine:
                on = build.Line({0, 0}, {2, 0});
                app.figure.Lines[on.index] = LineOf({kNaN, 0}, {2, kNaN}, 0, 1, {kNaN, kNaN});
                break;
            case UndefinedCircle:
                on = build.Circle({kNaN, kNaN}, kNaN);
                app.figure.Circles[on.index].chk = 0;
                break;
            case RadiusZero:
                on = build.Circle({3, 3}, 0);
                break;
            case EndsTogether:  // a segment whose ends coincide has no direction
                on = build.Line({2, 2}, {3, 3});
                app.figure.Lines[on.index] = LineOf({2, 2}, {2, 2}, kTrue, 1, {0, 0});
                break;
            case UndefinedPoint:
                on = Fixed(kNaN, kNaN);
                Pt(on).chk = 0;
                break;
        }
        const ObjRef p = build.BoundPoint(on, 0.5);
        Pt(p).x = 1;
        Pt(p).y = 1;
        Pt(p).color = 4;
        Colour(app.figure);
        app.RedrawAll();
        const PointRec before = Pt(p);
        app.PushMode(ModeDeform);
        app.settings.DragPoint = p.index;
        for (Vec2 pointer : {Vec2{5, 3}, Vec2{1, 1}, Vec2{0, 0}}) {
            app.MousePressed(kMouseLeft, pointer);
            app.MouseMoved(kMouseLeft, {pointer.y, pointer.x});
        }
        for (int key : {kKeyUp, kKeyRight, kKeyDown, kKeyLeft, kKeyLeft})
            app.KeyPressed(key);
        const std::string label = std::to_string(carrier);
        switch (carrier) {
            case EndsTogether:  // the one place such a segment offers is its start
                EXPECT_TRUE(Finite(PosOf(Pt(p))) && Pt(p).x == 2 && Pt(p).y == 2) << label;
                EXPECT_NE(Pt(p).chk, 0) << label;
                break;
            case RadiusZero:  // the circle is its centre, where the point may go
                EXPECT_TRUE(Finite(PosOf(Pt(p)))) << label;
                break;
            case UndefinedPoint:  // it takes the carrier's place, which is no number to draw
                EXPECT_TRUE(std::isnan(Pt(p).x)) << label;
                break;
            default:
                EXPECT_EQ(Pt(p).x, before.x) << label;
                EXPECT_EQ(Pt(p).y, before.y) << label;
                EXPECT_EQ(Pt(p).chk, 0) << label;
                break;
        }
        EXPECT_EQ(FirstNonFiniteCall(), "") << label;
        EXPECT_EQ(app.CurrentMode(), ModeDeform) << label;
    }
}

// A thousand magnifications run into the limit again and again and come back to the default
// each time; a thousand reductions and then as many as are taken keep the scale, the extent
// and everything drawn finite.
TEST_F(LimitsTest, ZoomingInAndOutAThousandTimes) {
    BuildFigure();
    int limits = 0;
    for (int i = 0; i < 1000; ++i) {
        const double dp = app.settings.dp;
        app.RunCommand(MenuCommand::ZoomIn);
        if (dp / 2 < kMinDp) {
            ++limits;
            ASSERT_EQ(app.settings.dp, 0.05) << i;
        } else {
            ASSERT_EQ(app.settings.dp, dp / 2) << i;
        }
        ASSERT_GE(app.settings.dp, kMinDp) << i;
    }
    EXPECT_EQ(limits, 1000 / 9);  // eight halvings are taken, the ninth is the limit
    EXPECT_EQ(h.alerts.Messages(kZoomLimitMessage), limits);
    EXPECT_EQ(FirstNonFiniteCall(), "");

    app.RunCommand(MenuCommand::ZoomDefault);
    for (int i = 0; i < 2000; ++i) {
        app.RunCommand(MenuCommand::ZoomOut);
        const Settings& s = app.settings;
        ASSERT_TRUE(std::isfinite(s.dp) && s.dp > 0) << i;
        ASSERT_TRUE(std::isfinite(s.MaxOfX) && s.MaxOfX > 0) << i;
        ASSERT_TRUE(std::isfinite(s.MaxOfY) && s.MaxOfY > 0) << i;
        if (i == 999) {
            EXPECT_EQ(s.dp, std::ldexp(0.05, 1000));
        }
        ASSERT_EQ(FirstNonFiniteCall(), "") << i;
    }
    // At the largest scale the pointer still finds its way to the figure and back.
    const Viewport view = ViewportOf(app.settings, app.areaWidth, app.areaHeight);
    const PixelPos centre = view.ToPixel({0, 0});
    EXPECT_NEAR(centre.c, 641 / 2.0, 1e-6);
    EXPECT_TRUE(Finite(view.ToWorld({10, 10})));
    app.PushMode(ModeDeform);
    app.settings.DragPoint = 1;
    app.KeyPressed(kKeyUp);
    EXPECT_TRUE(Finite(PosOf(Pt({KindPoint, 1}))));
    EXPECT_EQ(FirstNonFiniteCall(), "");
    app.RunCommand(MenuCommand::ZoomIn);
    EXPECT_TRUE(std::isfinite(app.settings.dp));
    app.RunCommand(MenuCommand::ZoomDefault);
    EXPECT_EQ(app.settings.dp, 0.05);
    EXPECT_DOUBLE_EQ(app.settings.MaxOfX, 16);
}

// Every object invalid, some with coordinates that are not numbers: the full redraw, the
// choice of a point and drag and key steps on every movable point draw nothing but erasures,
// and nothing that is not a number reaches the canvas. A moved point keeps the chk of its
// copy, so nothing becomes valid.
TEST_F(LimitsTest, AFigureWithNothingValid) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Figure& fig = app.figure;
    const ObjRef a = Movable(kNaN, 1), b = Movable(2, kInf), c = Fixed(3, 3);
    const ObjRef ab = build.OutLine(1), bc = build.OutLine(0);
    build.Step("L1", {a, b}, {ab});
    build.Step("L1", {b, c}, {bc});
    const ObjRef k = build.Out(KindCircle);
    build.Step("C2", {c, a}, {k});
    const ObjRef s1 = build.Out(KindPoint), s2 = build.Out(KindPoint);
    build.Step("PC2", {ab, k}, {s1, s2});
    const ObjRef onCircle = build.BoundPoint(k, 1);
    const ObjRef len = build.Out(KindNumber);
    build.Step("ND2P", {a, b}, {len});
    Colour(fig);
    for (ObjRef r : {a, b, c, s1, s2, onCircle})
        Pt(r).chk = 0;
    Pt(s1).x = kNaN;
    Pt(s2).y = -kInf;
    fig.Lines[ab.index] = LineOf({kNaN, kNaN}, {kInf, 0}, 0, 1, {kNaN, 0});
    fig.Lines[bc.index] = LineOf({0, 0}, {1, 1}, 0, 0, {kNaN, kNaN});
    CircleRec& circle = fig.Circles[k.index];
    circle.center = {kNaN, 1};
    circle.radius = kInf;
    circle.chk = 0;

    const auto expectNothingValidDrawn = [&](const char* when) {
        EXPECT_EQ(FirstNonFiniteCall(), "") << when;
        EXPECT_EQ(Strokes(), 0) << when;
        for (ObjRef r : {a, b, c, s1, s2, onCircle})
            EXPECT_EQ(Pt(r).chk, 0) << when << " point " << r.index;
        EXPECT_EQ(fig.Lines[ab.index].chk, 0) << when;
        EXPECT_EQ(fig.Lines[bc.index].chk, 0) << when;
        EXPECT_EQ(fig.Circles[k.index].chk, 0) << when;
        EXPECT_EQ(fig.Numbers[len.index].chk, 0) << when;
    };
    app.RedrawAll();
    expectNothingValidDrawn("redraw");
    EXPECT_GT(h.alerts.Messages("Error : SetOVchk 0"), 0);  // the steps with invalid inputs

    // The choice: invalid candidates are offered by keys but never found by a click.
    app.RunCommand(MenuCommand::Deform1Pt);
    ASSERT_EQ(app.CurrentMode(), ModeSelect);
    EXPECT_EQ(app.selection.SelCount, 3);
    app.MousePressed(kMouseLeft, {2, 1});
    EXPECT_EQ(app.selection.SelCurrent, a);
    app.KeyPressed(kKeyDown);
    app.KeyPressed(kKeyDown);
    EXPECT_EQ(app.selection.SelCurrent, onCircle);
    app.KeyPressed(kKeyEnter);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(app.settings.DragPoint, onCircle.index);
    expectNothingValidDrawn("choice");

    for (ObjRef p : {onCircle, a, b}) {
        app.settings.DragPoint = p.index;
        for (Vec2 pointer : {Vec2{1, 2}, Vec2{3, 3}, Vec2{-1e30, 0}}) {
            app.MousePressed(kMouseLeft, pointer);
            expectNothingValidDrawn("drag");
        }
        for (int key : {kKeyUp, kKeyLeft, kKeyDown, kKeyRight}) {
            app.KeyPressed(key);
            expectNothingValidDrawn("key");
        }
    }
    app.KeyPressed(kKeyEscape);
    expectNothingValidDrawn("escape");
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
}

}  // namespace
}  // namespace ov
