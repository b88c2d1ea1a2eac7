// Timings of the work behind every mouse move: the recompute cycle and the chk analysis for a
// moved point, on the largest figure the tables hold, on each example file, and on the Euler
// line next to the same geometry written out by hand on plain doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/engine/sample_figures.h"
#include "engine/recompute.h"
#include "engine/validity.h"
#include "io/construction_reader.h"

namespace {

using namespace ov;

// Counts alerts without storing them, so that a beep inside the timed loop costs nothing.
class CountingAlerts : public Alerts {
  public:
    void Beep() override { ++count; }
    void Message(std::string_view) override { ++count; }
    long count = 0;
};

// The first reason why the built figure is not fit to be timed, or an empty text.
std::string CheckFigure(Figure& fig) {
    RecordingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    if (!alerts.events.empty()) {
        const auto& e = alerts.events.front();
        return e.beep ? "a beep" : "the message \"" + e.message + "\"";
    }
    for (int k = 1; k <= fig.StepCount; ++k) {
        for (int slot = 1; slot <= kSlots; ++slot) {
            const ObjRef r = fig.StepOutputs[k][slot];
            if (r.Empty()) break;
            if (GetObjChk(fig, r) == 0)
                return "output " + std::to_string(slot) + " of step " + std::to_string(k) + " (\"" +
                       fig.StepCode[k].Str() + "\") is undefined";
        }
    }
    return {};
}

Figure PreparedFigure(void (*build)(Figure&)) {
    Figure fig;
    build(fig);
    RecordingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    return fig;
}

enum class Work { Recompute, SetOVchk, DragStep };

// RecomputeCycle alone; SetOVchk for a moved point alone, as a drag step runs it before
// recomputing; or both, the engine's share of one drag step.
void RunWork(benchmark::State& state, Figure& fig, Work work) {
    CountingAlerts alerts;
    const ObjRef moved{KindPoint, 1};
    for (auto _ : state) {
        if (work != Work::Recompute) SetOVchk(fig, moved, alerts);
        if (work != Work::SetOVchk) RecomputeCycle(fig, alerts);
        benchmark::DoNotOptimize(fig.Points.data());
        benchmark::DoNotOptimize(fig.StepChk.data());
        benchmark::ClobberMemory();
    }
    state.counters["steps"] = fig.StepCount;
    state.counters["passes"] = fig.NofDrawCycle;
}

void BM_Built(benchmark::State& state, void (*build)(Figure&), Work work) {
    Figure fig = PreparedFigure(build);
    RunWork(state, fig, work);
}
BENCHMARK_CAPTURE(BM_Built, RecomputeCycle_Largest, samples::BuildLargestFigure, Work::Recompute);
BENCHMARK_CAPTURE(BM_Built, SetOVchk_Largest, samples::BuildLargestFigure, Work::SetOVchk);
BENCHMARK_CAPTURE(BM_Built, DragStep_Largest, samples::BuildLargestFigure, Work::DragStep);
BENCHMARK_CAPTURE(BM_Built, RecomputeCycle_EulerLine, samples::BuildEulerLine, Work::Recompute);
BENCHMARK_CAPTURE(BM_Built, SetOVchk_EulerLine, samples::BuildEulerLine, Work::SetOVchk);

// The floor: the Euler line figure as straight-line code.
struct V {
    double x, y;
};
struct EulerResult {
    V dirAB, dirBC, dirCA, o, g, h, dirOH;
};

V Unit(V from, V to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    return {dx / len, dy / len};
}

// The meeting point of p + s*u and q + t*w.
V Meet(V p, V u, V q, V w) {
    const double det = u.x * w.y - u.y * w.x;
    const double s = ((q.x - p.x) * w.y - (q.y - p.y) * w.x) / det;
    return {p.x + s * u.x, p.y + s * u.y};
}

EulerResult EulerByHand(V a, V b, V c) {
    EulerResult r;
    r.dirAB = Unit(a, b);
    r.dirBC = Unit(b, c);
    r.dirCA = Unit(c, a);
    // Perpendicular bisectors of AB and BC.
    const V mab{(a.x + b.x) / 2, (a.y + b.y) / 2}, mbc{(b.x + c.x) / 2, (b.y + c.y) / 2};
    r.o = Meet(mab, {-r.dirAB.y, r.dirAB.x}, mbc, {-r.dirBC.y, r.dirBC.x});
    r.g = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    // Altitudes from A and from B.
    r.h = Meet(a, {-r.dirBC.y, r.dirBC.x}, b, {-r.dirCA.y, r.dirCA.x});
    r.dirOH = Unit(r.o, r.h);
    return r;
}

void BM_EulerLine_HandWritten(benchmark::State& state) {
    V a{-4, -3}, b{5, -2}, c{1, 5};
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        EulerResult r = EulerByHand(a, b, c);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_EulerLine_HandWritten);

// The figure built in code must agree with the hand-written geometry, or the ratio means
// nothing.
std::string CheckEulerAgainstHand(const Figure& fig) {
    const EulerResult r = EulerByHand({-4, -3}, {5, -2}, {1, 5});
    const auto near = [](const PointRec& p, V v) {
        return std::fabs(p.x - v.x) < 1e-9 && std::fabs(p.y - v.y) < 1e-9;
    };
    if (!near(fig.Points[4], r.o) || !near(fig.Points[5], r.g) || !near(fig.Points[6], r.h))
        return "the engine's O, G, H differ from the hand-written ones";
    return {};
}

void RegisterExamples() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ORVANTA_EXAMPLES, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".ovw")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    struct Timed {
        const char* name;
        Work work;
    };
    for (const fs::path& file : files) {
        for (Timed t :
             {Timed{"RecomputeCycle_", Work::Recompute}, Timed{"SetOVchk_", Work::SetOVchk}}) {
            benchmark::RegisterBenchmark(
                ("BM_Example/" + std::string(t.name) + file.filename().string()).c_str(),
                [file, t](benchmark::State& state) {
                    Figure fig;
                    RecordingAlerts alerts;
                    const ReadResult read = LoadConstructionInto(fig, file.string(), alerts);
                    if (!read.Ok()) {
                        state.SkipWithError(read.error.c_str());
                        return;
                    }
                    RecomputeForRedraw(fig, alerts);
                    RunWork(state, fig, t.work);
                });
        }
    }
}

// Refuses to time a figure in which a step fails: its timing would leave out the work.
bool FitToBeTimed(const char* name, void (*build)(Figure&), bool euler) {
    Figure fig;
    build(fig);
    std::string problem = CheckFigure(fig);
    if (problem.empty() && euler) problem = CheckEulerAgainstHand(fig);
    if (problem.empty()) return true;
    std::fprintf(stderr, "orvanta_bench: %s is not fit to be timed: %s\n", name, problem.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!FitToBeTimed("the largest figure", samples::BuildLargestFigure, false) ||
        !FitToBeTimed("the Euler line figure", samples::BuildEulerLine, true))
        return 1;
    RegisterExamples();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
