// The example figures in examples/ as descriptions, and the program that writes them.
// It is a disabled test so that it never touches the source tree on its own; regenerate with
//   core_tests --gtest_also_run_disabled_tests --gtest_filter='ExampleFiles.DISABLED_Write'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples/example_parts.h"
#include "platform/alerts.h"
#include "engine/captions.h"
#include "engine/recompute.h"

namespace ov::testing {
namespace {

double Round(double v) {
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0"
}

Vec2 Round(Vec2 v) {
    return {Round(v.x), Round(v.y)};
}

// Stores what the program computes for the figure, as a saved figure would hold it.
ConstructionFile Settled(ConstructionFile f, const char* name) {
    Figure fig = BuildFigure(f);
    NameMeasuredObjects(fig);
    RecordingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    EXPECT_TRUE(alerts.events.empty()) << name;
    for (std::size_t i = 0; i < f.numbers.size(); ++i) {
        const NumberRec& n = fig.Numbers[i + 1];
        f.numbers[i].value = Round(n.value);
        f.numbers[i].name = std::string(n.name.View());
    }
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const PointRec& p = fig.Points[i + 1];
        f.points[i].x = Round(p.x);
        f.points[i].y = Round(p.y);
        f.points[i].param = Round(p.param);
    }
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const LineRec& l = fig.Lines[i + 1];
        f.lines[i].p1 = Round(l.p1);
        f.lines[i].p2 = Round(l.p2);
        f.lines[i].dir = Round(l.dir);
        f.lines[i].name = std::string(l.name.View());
    }
    for (std::size_t i = 0; i < f.circles.size(); ++i) {
        const CircleRec& c = fig.Circles[i + 1];
        f.circles[i].center = Round(c.center);
        f.circles[i].radius = Round(c.radius);
    }
    return f;
}

TEST(ExampleFiles, DISABLED_Write) {
    std::vector<examples::ExampleFigure> files = examples::FirstFigures();
    for (auto more : {examples::GeometryFigures(), examples::MeasureFigures()})
        files.insert(files.end(), more.begin(), more.end());
    std::filesystem::create_directories(ORVANTA_EXAMPLES);
    for (const auto& [name, desc] : files) {
        const std::string bytes = Write(Settled(desc, name));
        std::ofstream(std::filesystem::path(ORVANTA_EXAMPLES) / name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
}

}  // namespace
}  // namespace ov::testing
