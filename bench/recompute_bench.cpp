// Timings of the work behind every mouse move: the recompute cycle and the chk analysis for a
// moved point, on the largest figure the tables hold, on each example file, and on the Euler
// line next to the same geometry written out by hand on plain doubles. Beside them, the largest
// figure written as a construction file and read back, and its save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/sample_figures.h"
#include "engine/captions.h"
#include "engine/recompute.h"
#include "engine/validity.h"
#include "io/construction_file_writer.h"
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
BENCHMARK_CAPTURE(BM_Built, RecomputeCycle_Largest, testing::BuildLargestFigure, Work::Recompute);
BENCHMARK_CAPTURE(BM_Built, SetOVchk_Largest, testing::BuildLargestFigure, Work::SetOVchk);
BENCHMARK_CAPTURE(BM_Built, DragStep_Largest, testing::BuildLargestFigure, Work::DragStep);
BENCHMARK_CAPTURE(BM_Built, RecomputeCycle_EulerLine, testing::BuildEulerLine, Work::Recompute);
BENCHMARK_CAPTURE(BM_Built, SetOVchk_EulerLine, testing::BuildEulerLine, Work::SetOVchk);

// The largest figure as a save finds it: captioned as the load captions it (measured objects
// get Japanese captions, which go through the CP932 conversion) and computed.
Figure LargestAsSaved() {
    Figure fig;
    testing::BuildLargestFigure(fig);
    NameMeasuredObjects(fig);
    RecordingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    return fig;
}

// The bytes of the file, built and checked in memory.
void BM_WriteFile_Largest(benchmark::State& state) {
    const Figure fig = LargestAsSaved();
    std::string bytes;
    for (auto _ : state) {
        if (!WriteConstructionBytes(fig, bytes).Ok()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteFile_Largest);

// Those bytes read back into a reset figure, as a load reads them.
void BM_ReadFile_Largest(benchmark::State& state) {
    std::string bytes;
    WriteConstructionBytes(LargestAsSaved(), bytes);
    Figure reset;
    ResetFigure(reset, kDefaultCapacity);
    CountingAlerts alerts;
    Figure fig;
    for (auto _ : state) {
        fig = reset;  // into the room the last read left
        if (!ReadConstructionBytes(fig, bytes, alerts, "largest.ovw").Ok())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(fig.Points.data());
    }
}
BENCHMARK(BM_ReadFile_Largest);

// The whole save over an existing file: a new file beside it, flushed to the disk and renamed
// over it. The flush waits for the disk, so this measures the disk as much as the program.
void BM_SaveFile_Largest(benchmark::State& state) {
    const Figure fig = LargestAsSaved();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("orvanta_bench_" + std::to_string(::getpid()) + ".ovw");
    for (auto _ : state)
        if (!WriteConstruction(fig, path.string()).Ok()) state.SkipWithError("not saved");
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_SaveFile_Largest)->Unit(benchmark::kMicrosecond);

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
    if (!FitToBeTimed("the largest figure", testing::BuildLargestFigure, false) ||
        !FitToBeTimed("the Euler line figure", testing::BuildEulerLine, true))
        return 1;
    RegisterExamples();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
