// The shipped gallery: every step code appears in it, and every figure loads and follows
// every drag of its movable points without a beep or a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "io/construction_reader.h"
#include "model/step_table.h"
#include "ui/app_state.h"
#include "ui/headless_app.h"

namespace ov::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> GalleryFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(ORVANTA_EXAMPLES))
        if (e.path().extension() == ".ovw") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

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
        app.StartUp(1024, 768);
        ASSERT_EQ(app.LoadFile(file.string()).status, ReadResult::Status::Ok);
        EXPECT_EQ(Events(h.alerts), "");

        // Locus on, as a teacher tracing a figure would have it.
        app.SetLocus(true);
        int movable = 0;
        for (int i = 1; i <= app.figure.Counts[KindPoint]; ++i) {
            const PointRec& p = app.figure.Points[i];
            if (p.attr2 == 0) continue;
            ++movable;
            const Vec2 home{p.x, p.y};
            for (Vec2 step : {Vec2{0.6, 0.3}, Vec2{-0.4, 0.5}, Vec2{0, 0}})
                app.DragPointTo(i16(i), {home.x + step.x, home.y + step.y});
            for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown})
                app.KeyStep(i16(i), key);
            EXPECT_EQ(Events(h.alerts), "") << "point " << i;
            h.alerts.Clear();
        }
        EXPECT_GT(movable, 0);
    }
}

}  // namespace
}  // namespace ov::testing
