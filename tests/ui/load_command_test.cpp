// The load command's work: what a failed, a missing and a repeated load leave behind.
#include "ui/load_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "figure_builder.h"
#include "io/construction_writer.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

using namespace testing;

ConstructionFile Segment(double bx, double by) {
    ConstructionFile f;
    f.steps = {{"L1", {Pt(1), Pt(2)}, {Ln(1)}}, {"ND2P", {Pt(1), Pt(2)}, {Num(1)}}};
    f.numbers = {FileNumber{}};
    f.points = {FilePoint{.x = 0, .y = 0, .attr2 = -1, .name = "A"},
                FilePoint{.x = bx, .y = by, .attr2 = -1, .name = "B"}};
    f.lines = {FileLine{.lineKind = 1}};
    return f;
}

// Loads through the program's own load sequence: read, captions, full redraw.
struct LoadCommand : ::testing::Test {
    HeadlessApp headless;
    Figure& fig = headless.app.figure;
    Settings& settings = headless.app.settings;
    RecordingAlerts& alerts = headless.alerts;

    // Every load below runs on a started app with a 641 by 401 drawing area.
    void SetUp() override { headless.app.StartUp(641, 401); }
    ReadResult Load(const std::string& path) { return headless.app.LoadFile(path); }
};

TEST_F(LoadCommand, LoadsMeasuresAndAFurtherFileReplacesTheFirst) {
    TempFile first(Segment(3, 4), "first.ovw");
    ASSERT_TRUE(Load(first.Path()).Ok());
    EXPECT_EQ(settings.CurrentFile, first.Path());
    EXPECT_EQ(fig.StepCount, 2);
    // Tables count from 1, and number 1 is the ND2P distance, named after the two point names A
    // and B.
    EXPECT_DOUBLE_EQ(fig.Numbers[1].value, 5);
    EXPECT_EQ(fig.Numbers[1].name.View(), "AB");

    ConstructionFile second = Segment(6, 8);
    second.circles = {FileCircle{.center = {1, 1}, .radius = 2}};
    TempFile secondFile(second, "second.ovw");
    ASSERT_TRUE(Load(secondFile.Path()).Ok());
    EXPECT_EQ(settings.CurrentFile, secondFile.Path());
    EXPECT_DOUBLE_EQ(fig.Numbers[1].value, 10);
    EXPECT_EQ(fig.Counts[KindCircle], 1);
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(LoadCommand, DamagedFileKeepsTheFigureAndTheCurrentFile) {
    TempFile good(Segment(3, 4), "good.ovw");
    ASSERT_TRUE(Load(good.Path()).Ok());
    alerts.Clear();

    // Write gives the bytes of a well-formed file, so halving them leaves a file cut short.
    std::string bytes = Write(Segment(6, 8));
    bytes.resize(bytes.size() / 2);  // ends in the middle of the tables, in both variants
    TempFile damaged(bytes, "damaged.ovw");
    const ReadResult r = Load(damaged.Path());
    EXPECT_EQ(r.status, ReadResult::Status::Failed);
    EXPECT_FALSE(r.error.empty());
    EXPECT_GE(alerts.Beeps(), 1);
    EXPECT_EQ(settings.CurrentFile, good.Path());
    EXPECT_EQ(fig.StepCount, 2);
    EXPECT_DOUBLE_EQ(fig.Numbers[1].value, 5);
    EXPECT_DOUBLE_EQ(fig.Points[2].x, 3);
    EXPECT_NE(fig.Lines[1].chk, 0);
}

TEST_F(LoadCommand, MissingFileLeavesTheEmptyFigureAndBecomesTheCurrentFile) {
    TempFile good(Segment(3, 4), "good.ovw");
    ASSERT_TRUE(Load(good.Path()).Ok());

    // The path lies in the temp file's own folder but names a file that is not there.
    const std::string missing = (std::filesystem::path(good.Folder()) / "gone.ovw").string();
    const ReadResult r = Load(missing);
    EXPECT_EQ(r.status, ReadResult::Status::NotFound);
    // Unlike a damaged file, a missing one still becomes the current file and empties the figure:
    // no steps, zero count for each kind from KindNumber to KindCircle, and no draw cycles.
    EXPECT_EQ(settings.CurrentFile, missing);
    EXPECT_EQ(fig.StepCount, 0);
    for (int kind = KindNumber; kind <= KindCircle; ++kind)
        EXPECT_EQ(fig.Counts[kind], 0) << kind;
    EXPECT_EQ(fig.NofDrawCycle, 0);
}

}  // namespace
}  // namespace ov
