// The shipped gallery: every step code appears in it, and every figure loads and follows
// every drag of its movable points without a beep or a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "io/construction_reader.h"
#include "io/construction_writer.h"
#include "model/step_table.h"
#include "ui/app_state.h"
#include "ui/file_check.h"
#include "ui/headless_app.h"

namespace ov::testing {
namespace {

namespace fs = std::filesystem;

// Lists the .ovw files in the examples directory and sorts them, since directory_iterator gives
// them in no set order and the tests should run the same way each time.
std::vector<fs::path> GalleryFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(ORVANTA_EXAMPLES))
        if (e.path().extension() == ".ovw") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Joins every event into one string, a beep written as "(beep)", so that comparing with an empty
// string prints all the alerts when it fails.
std::string Events(const RecordingAlerts& alerts) {
    std::string s;
    for (const auto& e : alerts.events)
        s += e.beep ? std::string("(beep) ") : e.message + " ";
    return s;
}

TEST(Gallery, UsesEveryStepCode) {
    std::set<std::string> used;
    for (const fs::path& file : GalleryFiles()) {
        Figure fig;
        RecordingAlerts alerts;
        ASSERT_EQ(LoadConstructionInto(fig, file.string(), alerts).status, ReadResult::Status::Ok)
            << file;
        // Collects each step code of each file; every table entry whose op is not Unknown must
        // then appear, and the missing codes are listed with a space after each.
        for (int k = 1; k <= fig.StepCount; ++k)
            used.insert(std::string(fig.StepCode[k].View()));
    }
    std::string missing;
    for (const StepInfo& info : StepTable())
        if (info.op != StepOp::Unknown && !used.count(std::string(info.code)))
            missing += std::string(info.code) + " ";
    EXPECT_EQ(missing, "") << "step codes no example uses";
}

TEST(Gallery, EveryFigureLoadsAndDragsWithoutAlert) {
    const std::vector<fs::path> files = GalleryFiles();
    EXPECT_GE(files.size(), 15u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        HeadlessApp h;
        AppState& app = h.app;
        // The app is started with a window size before LoadFile, and the load itself must raise no
        // alert.
        app.StartUp(1024, 768);
        ASSERT_EQ(app.LoadFile(file.string()).status, ReadResult::Status::Ok);
        EXPECT_EQ(Events(h.alerts), "");

        // Locus on, as a teacher tracing a figure would have it.
        app.SetLocus(true);
        int movable = 0;
        for (int i = 1; i <= app.figure.Counts[KindPoint]; ++i) {
            const PointRec& p = app.figure.Points[i];
            // Points with attr2 0 are fixed; every other point counts as movable and is dragged.
            if (p.attr2 == 0) continue;
            ++movable;
            // Copied because p refers into the figure, which each drag changes; the last offset of
            // 0 brings the point back home before the arrow-key steps.
            const Vec2 home{p.x, p.y};
            for (Vec2 step : {Vec2{0.6, 0.3}, Vec2{-0.4, 0.5}, Vec2{0, 0}})
                app.DragPointTo(i16(i), {home.x + step.x, home.y + step.y});
            for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown})
                app.KeyStep(i16(i), key);
            // Alerts are cleared after each point so that a failure names the point that caused
            // it.
            EXPECT_EQ(Events(h.alerts), "") << "point " << i;
            h.alerts.Clear();
        }
        // Each gallery file must have at least one movable point.
        EXPECT_GT(movable, 0);
    }
}

// The figures a teacher copies from are what orvanta-cli check calls clean, and so is the
// user guide's worked example.
TEST(Gallery, CheckFindsNothing) {
    std::vector<fs::path> files = GalleryFiles();
    // Findings are joined as "line: text" so that a failing file shows each one.
    files.push_back(fs::path(ORVANTA_DOCS) / "user-guide-example.ovw");
    for (const fs::path& file : files) {
        const CheckReport r = CheckConstructionFile(file.string());
        std::string listed;
        for (const CheckFinding& f : r.findings)
            listed += std::to_string(f.line) + ": " + f.text + "\n";
        EXPECT_TRUE(r.Clean()) << file.filename().string() << "\n" << listed;
    }
}

// True when any point, line or circle, up to its kind's count, has a nonzero locus colour.
bool HasLocusColour(const Figure& fig) {
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
        if (fig.Points[i].locusColor != 0) return true;
    for (int i = 1; i <= fig.Counts[KindLine]; ++i)
        if (fig.Lines[i].locusColor != 0) return true;
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i)
        if (fig.Circles[i].locusColor != 0) return true;
    return false;
}

// The gallery page shows every figure, and every traced one a second time with its traces.
TEST(Gallery, PageShowsEveryFigure) {
    const fs::path docs = ORVANTA_DOCS;
    const std::string page = Slurp(docs / "gallery.md");
    ASSERT_FALSE(page.empty()) << "docs/gallery.md";
    for (const fs::path& file : GalleryFiles()) {
        SCOPED_TRACE(file.filename().string());
        const std::string stem = file.stem().string();
        EXPECT_NE(page.find("`examples/" + file.filename().string() + "`"), std::string::npos);
        std::vector<std::string> pictures{"gallery/" + stem + ".png"};
        Figure fig;
        RecordingAlerts alerts;
        ASSERT_EQ(LoadConstructionInto(fig, file.string(), alerts).status, ReadResult::Status::Ok);
        if (HasLocusColour(fig)) pictures.push_back("gallery/" + stem + "_locus.png");
        for (const std::string& picture : pictures) {
            EXPECT_NE(page.find("(" + picture + ")"), std::string::npos) << picture;
            EXPECT_TRUE(fs::exists(docs / picture)) << picture;
        }
    }
}

}  // namespace
}  // namespace ov::testing
