// Drag steps: where the point lands, what a step paints and erases, and the locus store.
#include "ui/dragging.h"

#include <gtest/gtest.h>

#include <vector>

#include "headless_fixture.h"
#include "render/locus.h"

namespace ov {
namespace {

using Op = RecordingCanvas::Op;
using testing::Palette;

// Both coordinates must agree within 1e-9; this is used where positions come from arithmetic
// rather than exact copies.
bool Near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

struct DragTest : testing::HeadlessFixture {
    // Deform mode with the given point chosen.
    void Choose(ObjRef point) {
        // The redraw comes before the point is chosen and deform mode is pushed, so each test
        // starts from a freshly drawn figure in deform mode.
        app.RedrawAll();
        app.settings.DragPoint = point.index;
        app.PushMode(ModeDeform);
    }
    // A move with the left button held is what counts as a drag step; the first test shows that
    // moves with no button or the right button leave the point alone.
    void Drag(double x, double y) { app.MouseMoved(kMouseLeft, {x, y}); }
};

// Deform1Pt followed by Enter enters deform mode, and a left press alone already puts A at the
// pointer. After the stray moves, A stays at 3 and the mode stays deform.
TEST_F(DragTest, PressesAndMovesWithTheLeftButtonPutAFreePointAtThePointer) {
    const ObjRef a = Movable(1, 1);
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyEnter);
    app.MousePressed(kMouseLeft, {2.5, -1.25});
    EXPECT_EQ(PosOf(Pt(a)).x, 2.5);
    EXPECT_EQ(PosOf(Pt(a)).y, -1.25);
    Drag(3, 4);
    EXPECT_EQ(Pt(a).x, 3);
    app.MouseMoved(0, {7, 7});
    app.MouseMoved(kMouseRight, {7, 7});
    EXPECT_EQ(Pt(a).x, 3);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    // The pointer arrives in single precision.
    app.MousePressed(kMouseLeft, {0.1, 0});
    // 0.1 is not exact in float, so the point lands on the widened float value, not the double
    // 0.1.
    EXPECT_EQ(Pt(a).x, double(0.1f));
}

// Carriers through (0,0)–(2,0) or about the origin with radius 2. On the full line the pointer
// drops straight to y = 0. On the segment it stops at the end (2, 0). On the circle it lands on
// the ray from the centre, so (-3, -3) gives (-√2, -√2). A point bound to a point stays at (1, 1).
TEST_F(DragTest, BoundPointsLandOnTheirCarrierNearestThePointer) {
    enum Carrier { Line, Segment, Circle, OnPoint };
    struct Case {
        Carrier carrier;
        Vec2 pointer;
        Vec2 lands;
    } cases[] = {
        {Line, {5, 3}, {5, 0}},    {Line, {-1, -4}, {-1, 0}},
        {Segment, {5, 3}, {2, 0}}, {Circle, {0, 5}, {0, 2}},
        {Circle, {3, 0}, {2, 0}},  {Circle, {-3, -3}, {-1.41421356237, -1.41421356237}},
        {OnPoint, {5, 5}, {1, 1}},
    };
    for (const Case& c : cases) {
        // TEST_F has already run SetUp once; calling it again gives each case a fresh figure.
        SetUp();
        ObjRef carrier;
        switch (c.carrier) {
            case Line:
            case Segment:
                carrier = build.Line({0, 0}, {2, 0});
                // lineKind 1 makes the carrier a segment, which gives the clamped result; 0 leaves
                // it a full line.
                app.figure.Lines[carrier.index].lineKind = c.carrier == Segment ? 1 : 0;
                break;
            case Circle:
                carrier = build.Circle({0, 0}, 2);
                break;
            case OnPoint:
                carrier = Movable(1, 1);
                break;
        }
        const ObjRef p = build.BoundPoint(carrier, 0.5);
        Choose(p);
        app.DragPointTo(p.index, c.pointer);
        EXPECT_NEAR(Pt(p).x, c.lands.x, 1e-9)
            << c.carrier << " " << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(Pt(p).y, c.lands.y, 1e-9)
            << c.carrier << " " << c.pointer.x << "," << c.pointer.y;
        // A nonzero chk after each drag shows the point is still defined where it landed.
        EXPECT_NE(Pt(p).chk, 0);
    }
}

// With the pointer on the centre or 0.005 from it, no landing spot is taken, and the point stays
// at (2, 0) and defined.
TEST_F(DragTest, APointOnACircleDraggedToItsCentreStaysWhereItWas) {
    const ObjRef k = build.Circle({0, 0}, 2);
    const ObjRef p = build.BoundPoint(k, 0);
    Choose(p);
    for (Vec2 pointer : {Vec2{0.005, 0}, Vec2{0, 0}}) {
        app.DragPointTo(p.index, pointer);
        EXPECT_NEAR(Pt(p).x, 2, 1e-12);
        EXPECT_NEAR(Pt(p).y, 0, 1e-12);
        EXPECT_NE(Pt(p).chk, 0);
    }
}

// At the start scale, one Up press moves 0.5, so ten pixels make 0.5 units. After ZoomOut the same
// press moves 1.0: y goes 0.5 → 1.5, Right takes x to 1, Down takes y back to 0.5, and Left
// returns x to 0.
TEST_F(DragTest, ArrowKeysMoveTenPixelsAtTheCurrentScale) {
    const ObjRef a = Movable(0, 0);
    Choose(a);
    app.KeyPressed(kKeyUp);
    EXPECT_DOUBLE_EQ(Pt(a).y, 0.5);
    app.RunCommand(MenuCommand::ZoomOut);
    app.KeyPressed(kKeyUp);
    EXPECT_DOUBLE_EQ(Pt(a).y, 1.5);
    app.KeyPressed(kKeyRight);
    app.KeyPressed(kKeyDown);
    EXPECT_DOUBLE_EQ(Pt(a).x, 1.0);
    EXPECT_DOUBLE_EQ(Pt(a).y, 0.5);
    app.KeyPressed(kKeyLeft);
    EXPECT_DOUBLE_EQ(Pt(a).x, 0);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);

    // A bound point moves along its carrier, forward with Up and Right.
    const ObjRef line = build.Line({0, 0}, {0, 2});
    // The line from (0,0) to (0,2) is 2 long, yet a param of 1.5 gives y = 1.5. The key step adds
    // 1 to the parameter, which here is measured in the same units as y.
    const ObjRef p = build.BoundPoint(line, 0.5);
    Choose(p);
    app.KeyPressed(kKeyRight);
    EXPECT_DOUBLE_EQ(Pt(p).param, 1.5);
    EXPECT_DOUBLE_EQ(Pt(p).y, 1.5);
    // KeyStep applies a key's step directly. Down and Left each subtract 1, taking 1.5 to -0.5,
    // which lies past the start of the line.
    app.KeyStep(p.index, kKeyDown);
    app.KeyStep(p.index, kKeyLeft);
    EXPECT_DOUBLE_EQ(Pt(p).y, -0.5);
}

// A free point A with the locus colour 12, a free point B without, the segment AB and the
// circle about B through A.
struct LocusTest : DragTest {
    // Only A and the two objects built from it move when A is dragged; B has no locus colour, so
    // only A's point pictures are stored.
    void SetUp() override {
        DragTest::SetUp();
        a = Movable(0, 0);
        Pt(a).locusColor = 12;
        b = Movable(4, 0);
        // The L1 step makes the line through A and B and C2 makes the circle about B through A, so
        // dragging A changes both.
        ab = build.OutLine(1);
        build.Step("L1", {a, b}, {ab});
        app.figure.Lines[ab.index].color = 2;
        app.figure.Lines[ab.index].locusColor = 3;
        k = build.Out(KindCircle);
        build.Step("C2", {b, a}, {k});
        app.figure.Circles[k.index].color = 6;
        app.figure.Circles[k.index].locusColor = 5;
        Choose(a);
    }
    ObjRef a, b, ab, k;
};

// Ten drag steps with the switch on never clear the surface. Each step stores A twice, before and
// after the move, so the count is 20, and it stores one old line and one old circle. Entries count
// from 1: [1] is A's start (0, 0), [2] is (0.5, 1).
TEST_F(LocusTest, WithTheSwitchOnEveryStepLeavesAndStoresTheOldPictures) {
    app.RunCommand(MenuCommand::LocusOn);
    const int clears = h.recording.clears;
    for (int i = 1; i <= 10; ++i)
        Drag(0.5 * i, 1);
    EXPECT_EQ(h.recording.clears, clears);
    const Figure& fig = app.figure;
    EXPECT_EQ(fig.LocusCount[KindPoint], 20);  // A before and after each move; B has no colour
    EXPECT_EQ(fig.LocusCount[KindLine], 10);
    EXPECT_EQ(fig.LocusCount[KindCircle], 10);
    EXPECT_TRUE(Near(PosOf(fig.PointLoci[1]), {0, 0}));
    EXPECT_TRUE(Near(PosOf(fig.PointLoci[2]), {0.5, 1}));
    EXPECT_EQ(fig.PointLoci[2].color, 12);
    EXPECT_TRUE(Near(fig.LineLoci[1].p1, {0, 0}));
    EXPECT_EQ(fig.LineLoci[1].color, 3);
    EXPECT_EQ(fig.CircleLoci[10].color, 5);
    EXPECT_GT(CountCalls(Op::Line, Palette(3)), 0);

    // Colour 3 was drawn before the reset, so the zero counts below show that the reset's one
    // clear drops the earlier recording and the redraw after it paints nothing in the locus
    // colours 12, 3 or 5.
    app.RunCommand(MenuCommand::LocusReset);
    EXPECT_EQ(h.recording.clears, clears + 1);
    for (i16 kind : {KindPoint, KindLine, KindCircle})
        EXPECT_EQ(fig.LocusCount[kind], 0);
    for (i16 color : {12, 3, 5})
        EXPECT_EQ(CountCalls([&](const auto& c) { return c.color == Palette(color); }), 0);
}

TEST_F(LocusTest, WithTheSwitchOffAStepErasesTheOldPicturesWithoutClearing) {
    // A fixed point with a small-ring mark and locus colour 9 stands for a trail point; it is
    // drawn once, as a circle in colour 9.
    const ObjRef trail = Fixed(-3, -3);
    Pt(trail).attr1 = MarkSmallRing;
    Pt(trail).locusColor = 9;
    app.RedrawAll();
    h.recording.calls.clear();
    const int clears = h.recording.clears;
    Drag(1, 1);
    EXPECT_EQ(h.recording.clears, clears);
    EXPECT_EQ(CountCalls([](const auto& c) { return c.op == Op::Clear; }), 0);
    // The default to = {} matches calls whose second point is zero, which covers the pixel and
    // circle calls checked at their first point.
    auto drawn = [&](Op op, Rgb color, Vec2 at, Vec2 to = {}) {
        return CountCalls([&](const auto& c) {
            return c.op == op && c.color == color && Near(c.a, at) && Near(c.b, to);
        });
    };
    // The old pictures are painted over in the background colour: A as a pixel at (0, 0), the old
    // segment to B, and the circle about B. Then the new segment from (1, 1) is drawn in colour 2.
    EXPECT_EQ(drawn(Op::Pixel, kBackground, {0, 0}), 1);
    EXPECT_EQ(drawn(Op::Line, kBackground, {0, 0}, {4, 0}), 1);
    EXPECT_EQ(drawn(Op::Circle, kBackground, {4, 0}), 1);
    EXPECT_EQ(drawn(Op::Line, Palette(2), {1, 1}, {4, 0}), 1);
    // The trail point is drawn in its locus colour whatever the switch says.
    EXPECT_EQ(CountCalls(Op::Circle, Palette(9)), 1);
    for (i16 kind : {KindPoint, KindLine, KindCircle})
        EXPECT_EQ(app.figure.LocusCount[kind], 0);
}

// chk 2 marks the circle as fixed. The drag stores only the moving circle, never uses colour 13,
// and draws the fixed circle exactly once.
TEST_F(LocusTest, AFixedObjectIsNeitherErasedNorTracedNorStored) {
    const ObjRef fixed = build.Circle({-5, -5}, 1);
    CircleRec& c = app.figure.Circles[fixed.index];
    c.chk = 2;
    c.color = 6;
    c.locusColor = 13;
    app.RedrawAll();
    app.RunCommand(MenuCommand::LocusOn);
    h.recording.calls.clear();
    Drag(1, 1);
    EXPECT_EQ(app.figure.LocusCount[KindCircle], 1);  // the circle about B only
    EXPECT_EQ(CountCalls(Op::Circle, Palette(13)), 0);
    auto atFixed = [&](const auto& call) {
        return call.op == Op::Circle && Near(call.a, {-5, -5});
    };
    EXPECT_EQ(CountCalls(atFixed), 1);  // drawn again in its own colour
}

// The store holds 250 entries once the count passes 200, and 300 once it passes 250. From a count
// of 199 one drag adds A's two pictures, giving 201, and the second copy lands at entry 201 with
// position (1, 0).
TEST_F(LocusTest, TheStoreGrowsByFiftyAndRefusesCopiesBeyondTheCounterButTracingGoesOn) {
    app.RunCommand(MenuCommand::LocusOn);
    Figure& fig = app.figure;
    fig.LocusCount[KindPoint] = 199;
    Drag(1, 0);
    EXPECT_EQ(fig.LocusCount[KindPoint], 201);
    EXPECT_EQ(LocusLastEntry(fig, KindPoint), 250);
    EXPECT_TRUE(Near(PosOf(fig.PointLoci[201]), {1, 0}));
    fig.LocusCount[KindPoint] = 249;
    Drag(2, 0);
    EXPECT_EQ(LocusLastEntry(fig, KindPoint), 300);

    // At the limit nothing more is stored and the count stays put, but A is still drawn twice in
    // its locus colour 12.
    fig.LocusCount[KindPoint] = kLocusCountLimit;
    h.recording.calls.clear();
    Drag(3, 0);
    EXPECT_EQ(fig.LocusCount[KindPoint], kLocusCountLimit);
    EXPECT_EQ(CountCalls(Op::Pixel, Palette(12)), 2);  // A's pictures before and after
}

TEST_F(LocusTest, WithoutAPointToDragAStepIsTheFullRedraw) {
    // None of these values lets a drag step move A. Each one falls back to a full redraw with
    // exactly one clear, A stays at the origin, and the mode stays deform.
    for (i16 d : {0, 3, -4, 31, 32767}) {
        app.settings.DragPoint = d;
        const int clears = h.recording.clears;
        Drag(2, 2);
        EXPECT_EQ(h.recording.clears, clears + 1) << d;
        EXPECT_TRUE(Near(PosOf(Pt(a)), {0, 0}));
        EXPECT_EQ(app.CurrentMode(), ModeDeform);
    }
}

TEST_F(DragTest, APointWhoseCarrierIsUndefinedOrOutsideItsTableStays) {
    const ObjRef line = build.Line({0, 0}, {2, 0});
    // With chk 0 on the line, the point bound to it is undefined after the redraw in Choose, and a
    // drag leaves it at (1, 0).
    app.figure.Lines[line.index].chk = 0;
    const ObjRef p = build.BoundPoint(line, 1);
    Pt(p).x = 1;
    Choose(p);
    EXPECT_EQ(Pt(p).chk, 0);
    app.DragPointTo(p.index, {5, 3});
    EXPECT_EQ(PosOf(Pt(p)).x, 1);
    EXPECT_EQ(PosOf(Pt(p)).y, 0);

    // Not movable, so nothing else reads these bindings; the drag must not either.
    struct Binding {
        i16 kind, index;
    };
    // Each binding is either outside its table or of a kind this test does not treat as a carrier.
    // Neither a drag nor a key step may move the fixed point or change its parameter 2.
    for (Binding bad : {Binding{2, 31}, Binding{3, -1}, Binding{1, 0}, Binding{2, 32767}}) {
        const ObjRef q = Fixed(7, 7);
        Pt(q).bindKind = bad.kind;
        Pt(q).bindIndex = bad.index;
        Pt(q).param = 2;
        Choose(q);
        app.DragPointTo(q.index, {5, 3});
        app.KeyStep(q.index, kKeyUp);
        EXPECT_TRUE(Near(PosOf(Pt(q)), {7, 7})) << bad.kind << " " << bad.index;
        EXPECT_EQ(Pt(q).param, 2);
    }
}

// Notes the current mode with every line drawn in colour index 1.
struct ModeProbe : RecordingCanvas {
    void Line(Vec2 a, Vec2 b, Rgb c) override {
        // app stays null until the test sets it, so lines drawn during StartUp and the first
        // redraw are not noted.
        if (app && c == Palette(1)) modes.push_back(app->CurrentMode());
        RecordingCanvas::Line(a, b, c);
    }
    const AppState* app = nullptr;
    std::vector<i16> modes;
};

// A carries a cross mark in colour 1. The drag draws two colour-1 lines, both while the mode reads
// calculating; the mode then returns to deform and panel 1 shows "変形".
TEST(DragUpdate, TheFigureIsRedrawnInTheCalculatingMode) {
    ModeProbe probe;
    HeadlessApp h(probe);
    h.app.StartUp(641, 401);
    testing::FigureBuilder build(h.app.figure);
    const ObjRef a = build.FreePoint(0, 0);
    h.app.figure.Points[a.index].color = 1;
    h.app.figure.Points[a.index].attr1 = MarkCross;
    h.app.RedrawAll();
    h.app.PushMode(ModeDeform);
    probe.app = &h.app;
    h.app.DragPointTo(a.index, {1, 1});
    EXPECT_EQ(probe.modes, (std::vector<i16>{ModeCalculating, ModeCalculating}));
    EXPECT_EQ(h.app.CurrentMode(), ModeDeform);
    EXPECT_EQ(h.view.panels[1], "変形");
}

// Notes for every drawing call whether it came between SetTracing(true) and (false).
struct TracingProbe : RecordingCanvas {
    // depth counts nesting, so calls inside nested brackets still count as traced, and it returns
    // to 0 once every bracket has been closed.
    void SetTracing(bool on) override { depth += on ? 1 : -1; }
    // traced is emptied whenever the surface is cleared, so it keeps one flag for each entry of
    // calls.
    void Clear(Rgb c) override {
        RecordingCanvas::Clear(c);
        traced.clear();
    }
    void Line(Vec2 a, Vec2 b, Rgb c) override {
        Note([&] { RecordingCanvas::Line(a, b, c); });
    }
    void Rect(Vec2 a, Vec2 b, Rgb c) override {
        Note([&] { RecordingCanvas::Rect(a, b, c); });
    }
    void Circle(Vec2 m, double r, Rgb c) override {
        Note([&] { RecordingCanvas::Circle(m, r, c); });
    }
    void Pixel(Vec2 p, Rgb c) override {
        Note([&] { RecordingCanvas::Pixel(p, c); });
    }
    template <class Draw>
    void Note(Draw draw) {
        // Drawing comes first so calls has already grown. The resize then fills only the new
        // entries with the current bracket state, giving every call one draw records the same
        // flag.
        draw();
        traced.resize(calls.size(), depth > 0);
    }
    // Whether calls of the op in colour c came inside the brackets, outside, or both.
    std::pair<bool, bool> Where(Op op, Rgb c) const {
        std::pair<bool, bool> where{false, false};
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == op && calls[i].color == c)
                (traced[i] ? where.first : where.second) = true;
        return where;
    }
    int depth = 0;
    std::vector<bool> traced;
};

// A surface that cannot erase keeps the traces apart and draws the figure afresh, so the
// traces of a step (old pictures in their locus colour, trail points) and the stored copies
// of a full redraw must come inside the brackets, and the figure outside.
TEST(DragUpdate, TracesComeInsideTheTracingBracketsAndTheFigureOutside) {
    // A is drawn as a circle in colour 1 and has locus colour 4. The trail point's locus colour is
    // 5, and the switch is on so the drag leaves traces.
    TracingProbe probe;
    HeadlessApp h(probe);
    h.app.StartUp(641, 401);
    testing::FigureBuilder build(h.app.figure);
    const ObjRef a = build.FreePoint(0, 0);
    PointRec& p = h.app.figure.Points[a.index];
    p.color = 1;
    p.locusColor = 4;
    p.attr1 = MarkCircle;
    const ObjRef trail = build.Point(3, 3);
    h.app.figure.Points[trail.index].attr1 = MarkTrailFirst;
    h.app.figure.Points[trail.index].locusColor = 5;
    h.app.SetLocus(true);
    h.app.RedrawAll();
    h.app.PushMode(ModeDeform);

    // calls and traced are cleared together, so their indices stay aligned for Where.
    probe.calls.clear();
    probe.traced.clear();
    h.app.DragPointTo(a.index, {1, 1});
    EXPECT_EQ(probe.depth, 0);
    // The old picture in locus colour 4 comes only inside the brackets, and A in its own colour 1
    // only outside.
    EXPECT_EQ(probe.Where(Op::Circle, Palette(4)), std::make_pair(true, false));
    EXPECT_EQ(probe.Where(Op::Circle, Palette(1)), std::make_pair(false, true));
    bool trailTraced = false;  // the trail point is a pixel in the colour of the trail rule
    for (std::size_t i = 0; i < probe.calls.size(); ++i)
        trailTraced = trailTraced || (probe.calls[i].op == Op::Pixel && probe.traced[i]);
    EXPECT_TRUE(trailTraced);

    // After the drag stored a copy, a full redraw repaints that copy in colour 4 inside the
    // brackets, and A outside them, each exactly as during the step.
    h.app.RedrawAll();  // the stored copy of the old picture
    EXPECT_EQ(probe.depth, 0);
    EXPECT_EQ(probe.Where(Op::Circle, Palette(4)), std::make_pair(true, false));
    EXPECT_EQ(probe.Where(Op::Circle, Palette(1)), std::make_pair(false, true));
}

}  // namespace
}  // namespace ov
