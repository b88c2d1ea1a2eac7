// The example figures in examples/ as descriptions, and the program that writes them.
// It is a disabled test so that it never touches the source tree on its own; regenerate with
//   core_tests --gtest_also_run_disabled_tests --gtest_filter='ExampleFiles.DISABLED_Write'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/captions.h"
#include "engine/recompute.h"
#include "examples/example_parts.h"
#include "io/figure_file.h"
#include "platform/alerts.h"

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
ConstructionFile Settled(Figure fig, const char* name) {
    Figure computed = fig;
    NameMeasuredObjects(computed);
    RecordingAlerts alerts;
    RecomputeForRedraw(computed, alerts);
    EXPECT_TRUE(alerts.events.empty()) << name;
    for (int i = 1; i <= fig.Counts[KindNumber]; ++i) {
        fig.Numbers[i].value = Round(computed.Numbers[i].value);
        fig.Numbers[i].name = computed.Numbers[i].name;
    }
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        const PointRec& p = computed.Points[i];
        fig.Points[i].x = Round(p.x);
        fig.Points[i].y = Round(p.y);
        fig.Points[i].param = Round(p.param);
    }
    for (int i = 1; i <= fig.Counts[KindLine]; ++i) {
        const LineRec& l = computed.Lines[i];
        fig.Lines[i].p1 = Round(l.p1);
        fig.Lines[i].p2 = Round(l.p2);
        fig.Lines[i].dir = Round(l.dir);
        fig.Lines[i].name = l.name;
    }
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i) {
        const CircleRec& c = computed.Circles[i];
        fig.Circles[i].center = Round(c.center);
        fig.Circles[i].radius = Round(c.radius);
    }
    return FileOf(fig);
}

TEST(ExampleFiles, DISABLED_Write) {
    std::vector<examples::ExampleFigure> files = examples::FirstFigures();
    for (auto more : {examples::GeometryFigures(), examples::MeasureFigures()})
        files.insert(files.end(), more.begin(), more.end());
    std::filesystem::create_directories(ORVANTA_EXAMPLES);
    for (const auto& [name, figure] : files) {
        const std::string bytes = Write(Settled(figure, name));
        std::ofstream(std::filesystem::path(ORVANTA_EXAMPLES) / name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
}

}  // namespace
}  // namespace ov::testing
