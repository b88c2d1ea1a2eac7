// The user guide's chapter on making figures: the steps it describes, done through the edit
// mode's commands, give the file docs/user-guide-circumcircle.ovw. With ORVANTA_GUIDE_STAGES
// naming a folder, the figure after each step is written there for the guide's pictures
// (scripts/guide_pictures.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "io/construction_file_writer.h"
#include "io/construction_writer.h"
#include "model/construction_choices.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

const std::string kFinal = std::string(ORVANTA_DOCS) + "/user-guide-circumcircle.ovw";

int ChoiceIndex(ChoiceMenu menu, StepOp op, i16 lineKind = LineFull) {
    const auto all = ConstructionChoices();
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (all[i].menu == menu && all[i].op == op && all[i].lineKind == lineKind) return i;
    return -1;
}

std::string Bytes(const Figure& fig) {
    std::string bytes;
    EXPECT_TRUE(WriteConstructionBytes(fig, bytes).Ok());
    return bytes;
}

TEST(AuthoringGuide, TheChaptersStepsGiveItsFile) {
    HeadlessApp h;
    AppState& app = h.app;
    app.SetEditMode(true);
    app.StartUp(641, 401);
    const char* stages = std::getenv("ORVANTA_GUIDE_STAGES");
    int stage = 0;
    auto done = [&] {
        ++stage;
        if (!stages) return;
        std::ofstream(std::string(stages) + "/stage" + std::to_string(stage) + ".ovw",
                      std::ios::binary)
            << Bytes(app.figure);
    };
    auto construct = [&](int choice, std::initializer_list<Vec2> clicks) {
        app.BeginConstruction(choice);
        for (Vec2 p : clicks)
            app.MousePressed(kMouseLeft, p);
        app.KeyPressed(kKeyEscape);
    };
    const Vec2 a{-6, -4}, b{7, -4}, c{-2, 6};

    // 1. Three vertices, then the three sides as segments.
    construct(ChoiceIndex(ChoiceMenu::Point, StepOp::Unknown), {a, b, c});
    const int segment = ChoiceIndex(ChoiceMenu::Segment, StepOp::L1, LineSegment);
    construct(segment, {a, b});
    construct(segment, {b, c});
    construct(segment, {c, a});
    done();
    // 2. The circumcentre, renamed O.
    construct(ChoiceIndex(ChoiceMenu::Point, StepOp::P1), {a, b, c});
    h.dialogs.chooseReplies = {3};  // the fourth point, D
    h.dialogs.inputReplies = {"O"};
    app.RunCommand(MenuCommand::Rename);
    ASSERT_EQ(GetObjName(app.figure, {KindPoint, 4}), "O");
    done();
    // 3. The circle about O through A, in blue.
    const Vec2 o = PosOf(app.figure.Points[4]);
    construct(ChoiceIndex(ChoiceMenu::Circle, StepOp::C2), {o, a});
    h.dialogs.chooseReplies = {7, 0, 9};  // circle 1 after 4 points and 3 lines; 青
    app.RunCommand(MenuCommand::Recolor);
    ASSERT_EQ(app.figure.Circles[1].color, 9);
    done();
    // 4. The angle at A.
    construct(ChoiceIndex(ChoiceMenu::Measure, StepOp::NA3P), {b, a, c});
    ASSERT_EQ(GetObjName(app.figure, {KindNumber, 1}), "∠BAC");
    done();
    EXPECT_EQ(Bytes(app.figure), testing::Slurp(kFinal));
    // 5. A dragged: the circle and the angle follow.
    app.DragPointTo(1, {-4, -6});
    done();
    EXPECT_TRUE(h.alerts.events.empty());
}

}  // namespace
}  // namespace ov
