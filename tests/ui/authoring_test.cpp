// Making figures by hand in the edit mode: the chooser table, picking, constructions, the
// limits, Escape, undo and redo, the edits and the names on the figure.
#include <gtest/gtest.h>

#include <set>

#include "engine/recompute.h"
#include "headless_fixture.h"
#include "model/construction_choices.h"
#include "sample_figures.h"
#include "ui/authoring.h"

namespace ov {
namespace {

using namespace ov::testing;

// Every step code is offered by some chooser, and each choice's fixed numbers stand in
// number slots after the picked ones.
TEST(ConstructionChoices, ReachEveryStepCodeWithWellFormedRows) {
    std::set<StepOp> offered;
    for (const ConstructionChoice& c : ConstructionChoices()) {
        offered.insert(c.op);
        EXPECT_FALSE(c.text.empty());
        if (c.op == StepOp::Unknown) continue;
        const std::string_view in = InfoOf(c.op).inputs;
        for (std::size_t s = static_cast<std::size_t>(PickedSlots(c)); s < in.size(); ++s)
            EXPECT_EQ(in[s], 'N') << c.text;
        if (c.menu == ChoiceMenu::Segment || c.menu == ChoiceMenu::Ray) {
            EXPECT_EQ(InfoOf(c.op).family, StepFamily::Line) << c.text;
        }
    }
    for (const StepInfo& info : StepTable())
        EXPECT_TRUE(offered.count(info.op)) << info.code << " is in no chooser";
}

// The figure's tables as a comparable text.
std::string TablesText(const Figure& fig) {
    const FigureTables t = CaptureTables(fig);
    std::string s;
    for (int i = 1; i < static_cast<int>(t.points.size()); ++i)
        s += "P" + t.points[i].name.Str() + std::to_string(t.points[i].x) + "," +
             std::to_string(t.points[i].y) + ";";
    for (int k = 0; k < kCountsSize; ++k)
        s += std::to_string(t.counts[k]) + " ";
    for (std::size_t k = 1; k < t.codes.size(); ++k)
        s += t.codes[k].Str() + " ";
    return s;
}

int ChoiceIndex(ChoiceMenu menu, StepOp op) {
    const auto all = ConstructionChoices();
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[i].menu == menu && all[i].op == op) return i;
    return -1;
}

struct AuthoringFixture : HeadlessFixture {
    void SetUp() override {
        app.SetEditMode(true);
        HeadlessFixture::SetUp();
        tolerance = kPickPixels * app.settings.dp;
    }
    // Free points by clicks with the "自由点" choice, which stays until Escape.
    void ClickPoints(std::initializer_list<Vec2> at) {
        app.BeginConstruction(ChoiceIndex(ChoiceMenu::Point, StepOp::Unknown));
        for (Vec2 p : at)
            app.MousePressed(kMouseLeft, p);
        app.KeyPressed(kKeyEscape);
    }
    // One construction of choice, its inputs picked by clicks.
    void Construct(ChoiceMenu menu, StepOp op, std::initializer_list<Vec2> clicks) {
        app.BeginConstruction(ChoiceIndex(menu, op));
        for (Vec2 p : clicks)
            app.MousePressed(kMouseLeft, p);
        app.KeyPressed(kKeyEscape);
    }
    void Triangle() { ClickPoints({{-4, -2}, {4, -2}, {0, 4}}); }
    double tolerance = 0;
};

TEST_F(AuthoringFixture, ATriangleItsCircumcentreCircleAndAngleWithCaptionsAndPrompts) {
    app.BeginConstruction(ChoiceIndex(ChoiceMenu::Point, StepOp::Unknown));
    EXPECT_EQ(h.view.panels[kSelPanel], "点を置く位置をクリックしてください");
    EXPECT_EQ(app.CurrentMode(), ModeConstruct);
    app.KeyPressed(kKeyEscape);
    Triangle();
    ASSERT_EQ(app.figure.Counts[KindPoint], 3);
    EXPECT_EQ(GetObjName(app.figure, testing::Pt(1)), "A");
    EXPECT_EQ(GetObjName(app.figure, testing::Pt(3)), "C");
    EXPECT_NE(app.figure.Points[1].attr2, 0);
    EXPECT_EQ(app.figure.Points[1].attr1, kFreeMark);
    EXPECT_EQ(app.figure.Points[1].color, kNewColor);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);

    app.BeginConstruction(ChoiceIndex(ChoiceMenu::Point, StepOp::P1));
    EXPECT_EQ(h.view.panels[kSelPanel], "1つ目の点を選んでください");
    app.MousePressed(kMouseLeft, {-4.1, -2.1});
    EXPECT_EQ(h.view.panels[kSelPanel], "2つ目の点を選んでください");
    app.MousePressed(kMouseLeft, {4, -2});
    app.MousePressed(kMouseLeft, {0, 4});
    app.KeyPressed(kKeyEscape);
    ASSERT_EQ(app.figure.StepCount, 1);
    const PointRec& o = app.figure.Points[4];
    EXPECT_EQ(GetObjName(app.figure, testing::Pt(4)), "D");
    EXPECT_EQ(o.attr1, kConstructedMark);
    EXPECT_NEAR(o.x, 0, 1e-9);
    EXPECT_NEAR(o.y, -1.0 / 3, 1e-9);  // equidistant from the three vertices

    Construct(ChoiceMenu::Circle, StepOp::C2, {{0, -0.3}, {-4, -2}});
    ASSERT_EQ(app.figure.Counts[KindCircle], 1);
    EXPECT_NEAR(app.figure.Circles[1].radius, std::hypot(4, 5.0 / 3), 1e-9);

    app.BeginConstruction(ChoiceIndex(ChoiceMenu::Measure, StepOp::NA3P));
    app.MousePressed(kMouseLeft, {4, -2});
    EXPECT_EQ(h.view.panels[kSelPanel], "角の頂点を選んでください");
    app.MousePressed(kMouseLeft, {-4, -2});
    EXPECT_EQ(h.view.panels[kSelPanel], "3つ目の点を選んでください");
    app.MousePressed(kMouseLeft, {0, 4});
    app.KeyPressed(kKeyEscape);
    ASSERT_EQ(app.figure.Counts[KindNumber], 1);
    EXPECT_EQ(GetObjName(app.figure, Num(1)), "∠BAC");
    EXPECT_NEAR(app.figure.Numbers[1].value, std::atan2(6, 4) * 180 / 3.14159265358979, 1e-6);
    EXPECT_TRUE(app.FigureChanged());
}

// A click takes the nearest point, else a line or circle (making a point on it where a
// point is asked), else makes a free point; lines are picked by their drawn part.
TEST_F(AuthoringFixture, PickingPointsFirstThenCurvesThenNewPoints) {
    const ObjRef a = build.FreePoint(0, 0);
    build.FreePoint(0.1, 0);
    const ObjRef seg = build.Line({-2, 3}, {2, 3}, LineSegment);
    const ObjRef circle = build.Circle({10, 0}, 2);
    app.figure.Lines[seg.index].color = 7;  // records added whole keep the colour given
    struct Case {
        i16 kind;
        Vec2 at;
        std::optional<ObjRef> expected;
    };
    const Case cases[] = {
        {KindPoint, {0.02, 0.1}, a},          // the nearer of two points
        {KindPoint, {5, 5}, std::nullopt},    // nothing near
        {KindLine, {0, 3.2}, seg},            // on the segment
        {KindLine, {3, 3}, std::nullopt},     // beyond the segment's end
        {KindCircle, {12.1, 0}, circle},      // near the outline
        {KindCircle, {10, 0}, std::nullopt},  // at the centre
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestObject(app.figure, c.kind, c.at, tolerance), c.expected)
            << c.kind << " at " << c.at.x << "," << c.at.y;

    // Clicks where the midpoint asks for points: one on the circle, one in empty space.
    app.RedrawAll();
    Construct(ChoiceMenu::Point, StepOp::PN, {{8.1, 0}, {-6, -6}});
    ASSERT_EQ(app.figure.Counts[KindPoint], 5);
    const PointRec& bound = app.figure.Points[3];
    EXPECT_EQ(bound.bindKind, KindCircle);
    EXPECT_NEAR(bound.x, 8, 1e-9);
    EXPECT_NEAR(bound.y, 0, 1e-9);
    const PointRec& free = app.figure.Points[4];
    EXPECT_EQ(free.bindKind, kBindFree);
    EXPECT_NEAR(free.x, -6, 1e-9);
    EXPECT_NEAR(app.figure.Points[5].y, -3, 1e-9);  // the midpoint
    // The midpoint's numbers are hidden constants; the circle point's step comes first.
    EXPECT_EQ(app.figure.Numbers[1].attr, kNumberHidden);
    EXPECT_EQ(app.figure.StepCount, 2);
    EXPECT_EQ(app.figure.StepCode[1].Str(), "PBND");

    // A free point made by a click can be dragged at once.
    app.DragPointTo(4, {-5, -5});
    EXPECT_NEAR(app.figure.Points[4].x, -5, 1e-6);
    EXPECT_NEAR(app.figure.Points[5].x, 1.5, 1e-6);
    EXPECT_NEAR(app.figure.Points[5].y, -2.5, 1e-6);
}

TEST_F(AuthoringFixture, EscapeInTheMiddleLeavesTheFigureAsItWas) {
    Triangle();
    const std::string before = TablesText(app.figure);
    app.BeginConstruction(ChoiceIndex(ChoiceMenu::Circle, StepOp::C3));
    app.MousePressed(kMouseLeft, {-4, -2});
    app.MousePressed(kMouseLeft, {7, 7});  // a new free point
    EXPECT_EQ(app.figure.Counts[KindPoint], 4);
    app.MousePressed(kMouseRight, {0, 0});  // a right click is Escape
    EXPECT_EQ(TablesText(app.figure), before);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    EXPECT_EQ(h.view.panels[kSelPanel], "");
}

TEST_F(AuthoringFixture, EveryLimitIsRefusedWithAMessageAndNoChange) {
    struct Case {
        const char* what;
        void (*fill)(Figure&);
        std::string message;
    };
    const Case cases[] = {
        {"steps",
         [](Figure& f) {
             f.StepCount = static_cast<i16>(2 * f.MaxOfObj);
             for (int k = 1; k <= f.StepCount; ++k)
                 SetStepCode(f, k, "XX");
         },
         "作図の手順は60までです。これ以上は作図できません"},
        {"lines", [](Figure& f) { f.Counts[KindLine] = f.MaxOfObj; },
         "直線は30個までです。これ以上は作れません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.StartUp(641, 401);
        Triangle();
        c.fill(app.figure);
        const std::string before = TablesText(app.figure);
        h.alerts.Clear();
        Construct(ChoiceMenu::Line, StepOp::L1, {{-4, -2}, {4, -2}});
        EXPECT_EQ(TablesText(app.figure), before);
        EXPECT_EQ(h.alerts.Warnings(c.message), 1);
    }
    // A full point table refuses the click that would make a point.
    app.StartUp(641, 401);
    app.figure.Counts[KindPoint] = app.figure.MaxOfObj;
    h.alerts.Clear();
    ClickPoints({{5, 5}});
    EXPECT_EQ(app.figure.Counts[KindPoint], 30);
    EXPECT_EQ(h.alerts.Warnings("点は30個までです。これ以上は作れません"), 1);
    // Five outputs of a step at most.
    EXPECT_EQ(CheckLimits(app.figure, 1, {3, 3, 0, 0}).refusal, LimitRefusal::Objects);
    app.StartUp(641, 401);
    EXPECT_EQ(CheckLimits(app.figure, 1, {3, 3, 0, 0}).refusal, LimitRefusal::Outputs);
}

TEST_F(AuthoringFixture, UndoAndRedoOverConstructionsDragsAndEdits) {
    std::vector<std::string> states{TablesText(app.figure)};
    Triangle();  // three changes, one per point
    states.push_back(TablesText(app.figure));
    Construct(ChoiceMenu::Segment, StepOp::L1, {{-4, -2}, {4, -2}});
    EXPECT_EQ(app.figure.Lines[1].lineKind, LineSegment);
    states.push_back(TablesText(app.figure));
    // One drag from press to release is one change.
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyEnter);  // A, the first movable point
    app.MousePressed(kMouseLeft, {-4.5, -2});
    app.MouseMoved(kMouseLeft, {-5, -2});
    app.MouseMoved(kMouseLeft, {-5.5, -2});
    app.MouseReleased();
    app.KeyPressed(kKeyEscape);
    states.push_back(TablesText(app.figure));
    // A key step after the drag is a change of its own.
    app.KeyStep(1, kKeyRight);
    states.push_back(TablesText(app.figure));
    h.dialogs.chooseReplies = {0};
    h.dialogs.inputReplies = {"P"};
    app.RunCommand(MenuCommand::Rename);  // A becomes P
    EXPECT_EQ(GetObjName(app.figure, testing::Pt(1)), "P");
    states.push_back(TablesText(app.figure));

    // Back to the segment, then forward again to the renamed point.
    for (int i = static_cast<int>(states.size()) - 2; i >= 2; --i) {
        app.RunCommand(MenuCommand::Undo);
        EXPECT_EQ(TablesText(app.figure), states[i]) << i;
    }
    for (std::size_t i = 3; i < states.size(); ++i) {
        app.RunCommand(MenuCommand::Redo);
        EXPECT_EQ(TablesText(app.figure), states[i]) << i;
    }
    // Further undos take the rename, the key step, the drag, the segment and the three points
    // away.
    for (int i = 0; i < 7; ++i)
        app.RunCommand(MenuCommand::Undo);
    EXPECT_EQ(app.figure.Counts[KindPoint], 0);
    EXPECT_FALSE(app.history.CanUndo());
}

// Each key step of a free point of the largest figure moves almost every object; a thousand
// of them are kept for undo, and undone they give the figure back.
TEST_F(AuthoringFixture, AThousandUndoStepsOfTheLargestFigureStayWithinAFewMegabytes) {
    BuildLargestFigure(app.figure);
    app.RedrawAll();
    i16 free = 0;
    for (int i = TableCount(app.figure, KindPoint); i >= 1; --i)
        if (app.figure.Points[i].attr2 != 0 && app.figure.Points[i].bindKind == kBindFree)
            free = static_cast<i16>(i);
    ASSERT_GT(free, 0);
    const std::string start = TablesText(app.figure);
    for (int i = 0; i < 1000; ++i)
        app.KeyStep(free, i % 4 < 2 ? kKeyRight : kKeyUp);
    const std::size_t bytes = app.history.Bytes();
    EXPECT_LT(bytes, 6u << 20) << bytes;
    RecordProperty("undo_bytes", static_cast<int>(bytes));
    for (int i = 0; i < 1000; ++i)
        app.RunCommand(MenuCommand::Undo);
    EXPECT_EQ(TablesText(app.figure), start);
}

TEST_F(AuthoringFixture, DeletingTheLastStepRemovesItsOutputsAndRenumbers) {
    Triangle();
    Construct(ChoiceMenu::Line, StepOp::L1, {{-4, -2}, {4, -2}});
    Construct(ChoiceMenu::Point, StepOp::P3, {{-4, -2}, {4, -2}, {0, 4}});
    Construct(ChoiceMenu::Point, StepOp::PBND, {{1, -2}});  // a point on line AB
    ASSERT_EQ(app.figure.StepCount, 3);
    app.RunCommand(MenuCommand::DeleteLastStep);
    EXPECT_EQ(app.figure.StepCount, 2);
    EXPECT_EQ(app.figure.Counts[KindPoint], 4);
    app.RunCommand(MenuCommand::DeleteLastStep);
    EXPECT_EQ(app.figure.Counts[KindPoint], 3);
    EXPECT_EQ(app.figure.Counts[KindLine], 1);
    // A line that a point lies on cannot go while the point stays.
    Construct(ChoiceMenu::Point, StepOp::Unknown, {{0, -2}});
    ASSERT_EQ(app.figure.Points[4].bindKind, KindLine);
    h.alerts.Clear();
    const std::string before = TablesText(app.figure);
    // The point's PBND step is the last one: it goes first, then the line.
    app.RunCommand(MenuCommand::DeleteLastStep);
    app.RunCommand(MenuCommand::DeleteLastStep);
    EXPECT_EQ(app.figure.StepCount, 0);
    EXPECT_EQ(app.figure.Counts[KindLine], 0);
    app.RunCommand(MenuCommand::Undo);
    app.RunCommand(MenuCommand::Undo);
    EXPECT_EQ(TablesText(app.figure), before);

    // The removed output's later neighbours move down and their references follow.
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const ObjRef p = b.FreePoint(0, 0), q = b.FreePoint(2, 0);
    const ObjRef mid = b.Out(KindPoint);
    const ObjRef r = b.FreePoint(5, 5);
    b.Step("PN", {p, q, b.Number(1), b.Number(1)}, {mid});
    b.Step("ND2P", {p, r}, {b.Out(KindNumber)});
    ASSERT_FALSE(DeleteLastStep(fig));
    ASSERT_FALSE(DeleteLastStep(fig));
    EXPECT_EQ(fig.Counts[KindPoint], 3);
    EXPECT_EQ(fig.Points[3].x, 5);
    EXPECT_EQ(DeleteLastStep(fig), std::optional<std::string>("削除する手順がありません"));

    // A formula naming a number that the removal would move keeps the step.
    Figure g = EmptyFigure();
    FigureBuilder gb(g);
    const ObjRef d = gb.Out(KindNumber);
    gb.Number(2);
    gb.Formula("N2*2");
    gb.Step("ND2P", {p, q}, {d});
    const std::string kept = TablesText(g);
    EXPECT_EQ(DeleteLastStep(g),
              std::optional<std::string>("式が変数を番号で指しているため削除できません"));
    EXPECT_EQ(TablesText(g), kept);
    g.Numbers[3].formula.Set("");
    EXPECT_FALSE(DeleteLastStep(g));
}

TEST_F(AuthoringFixture, ConstantsChangeAndTheFigureFollows) {
    Triangle();
    h.dialogs.chooseReplies = {0, 0};  // P is point A; the number list's "値を入力する"
    h.dialogs.inputReplies = {"60"};
    Construct(ChoiceMenu::Point, StepOp::PT1, {{-4, -2}, {4, -2}});
    ASSERT_EQ(app.figure.StepCount, 1);
    EXPECT_EQ(app.figure.Numbers[1].value, 60);
    const double x60 = app.figure.Points[4].x;
    h.dialogs.chooseReplies = {0};
    h.dialogs.inputReplies = {"90度"};  // a leading number is enough
    app.RunCommand(MenuCommand::ChangeValue);
    EXPECT_EQ(app.figure.Numbers[1].value, 90);
    EXPECT_NE(app.figure.Points[4].x, x60);
    EXPECT_NEAR(app.figure.Points[4].y, -10, 1e-9);
    h.dialogs.chooseReplies = {0};
    h.dialogs.inputReplies = {"だめ"};
    app.RunCommand(MenuCommand::ChangeValue);
    EXPECT_EQ(app.figure.Numbers[1].value, 90);
}

TEST_F(AuthoringFixture, ColoursMarksMovabilityAndNamesOnTheFigure) {
    Triangle();
    h.dialogs.chooseReplies = {1, 0, 12};  // point B, its own colour, red
    app.RunCommand(MenuCommand::Recolor);
    EXPECT_EQ(app.figure.Points[2].color, 12);
    h.dialogs.chooseReplies = {1, 1};  // point B, a cross
    app.RunCommand(MenuCommand::Remark);
    EXPECT_EQ(app.figure.Points[2].attr1, 1);
    EXPECT_EQ(h.dialogs.chosenFrom.back().look, ChoiceLook::Marks);
    h.dialogs.chooseReplies = {2};
    app.RunCommand(MenuCommand::ToggleMovable);
    EXPECT_EQ(app.figure.Points[3].attr2, 0);

    // Names are on in the edit mode: each name once, B's in red.
    app.RedrawAll();
    auto texts = [&](const std::string& s) {
        return CountCalls(
            [&](const auto& c) { return c.op == RecordingCanvas::Op::Text && c.text == s; });
    };
    EXPECT_EQ(texts("A"), 1);
    EXPECT_EQ(CountCalls([&](const auto& c) {
                  return c.op == RecordingCanvas::Op::Text && c.text == "B" &&
                         c.color == Palette(12);
              }),
              1);
    app.RunCommand(MenuCommand::ToggleNames);
    EXPECT_EQ(texts("A"), 0);
}

TEST_F(AuthoringFixture, NewAsksAboutChangesAndGivesTheEmptyUntitledFigure) {
    Triangle();
    h.dialogs.saveChoices = {SaveChoice::Cancel, SaveChoice::Discard};
    app.RunCommand(MenuCommand::NewFigure);
    EXPECT_EQ(app.figure.Counts[KindPoint], 3);
    app.RunCommand(MenuCommand::NewFigure);
    EXPECT_EQ(app.figure.Counts[KindPoint], 0);
    EXPECT_FALSE(app.FigureChanged());
    EXPECT_EQ(h.view.caption, "[untitled] Orvanta / win 0.1");
    EXPECT_FALSE(app.history.CanUndo());
}

}  // namespace
}  // namespace ov
