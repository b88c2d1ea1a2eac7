// Frame times of what the teacher sees: a drag step, a keyboard step, a click of the selection,
// the full redraw and a construction appended in the edit mode, on the Qt image canvas at
// 1280 x 1024, with the trace stores empty and full; and a drag step through the real window,
// up to its backing store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../tests/sample_figures.h"
#include "model/construction_choices.h"
#include "render/locus.h"
#include "render/qt/qt_canvas.h"
#include "render/viewport.h"
#include "ui/authoring.h"
#include "ui/headless_app.h"
#include "ui/qt/ov_win.h"
#include "ui/selection.h"

namespace {

using namespace ov;

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// How a figure gets into the program: built in code, or loaded from a file.
using Loader = std::function<bool(AppState&)>;

bool LoadLargest(AppState& app) {
    testing::BuildLargestFigure(app.figure);
    testing::DressLargestFigure(app.figure);
    app.RedrawAll();
    return true;
}

Loader LoadExample(const std::string& path) {
    return [path](AppState& app) {
        if (!app.LoadFile(path).Ok()) return false;
        // Every object leaves a trace, so that the locus switch has work to do.
        Figure& fig = app.figure;
        for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
            fig.Points[i].locusColor = 13;
        for (int i = 1; i <= fig.Counts[KindLine]; ++i)
            fig.Lines[i].locusColor = 10;
        for (int i = 1; i <= fig.Counts[KindCircle]; ++i)
            fig.Circles[i].locusColor = 11;
        return true;
    };
}

// Fills every trace store to the 16-bit limit with copies of the figure's objects, each a
// little further along, as a long drag leaves them.
void FillStores(Figure& fig) {
    auto shift = [](auto& rec, double d) {
        using Rec = std::decay_t<decltype(rec)>;
        if constexpr (std::is_same_v<Rec, PointRec>) {
            rec.x += d;
            rec.y -= d;
        } else if constexpr (std::is_same_v<Rec, LineRec>) {
            rec.p1.x += d;
            rec.p2.x += d;
        } else {
            rec.center.x += d;
            rec.center.y += d;
        }
    };
    auto fill = [&](auto& store, i16& count, const auto& table, int n) {
        n = std::max(n, 1);
        store.resize(kLocusCountLimit + 1);
        for (int i = 1; i <= kLocusCountLimit; ++i) {
            store[i] = table[1 + i % n];
            store[i].color = store[i].locusColor;
            shift(store[i], 0.01 * (i / n % 200) - 1);
        }
        count = kLocusCountLimit;
    };
    fill(fig.PointLoci, fig.LocusCount[KindPoint], fig.Points, fig.Counts[KindPoint]);
    fill(fig.LineLoci, fig.LocusCount[KindLine], fig.Lines, fig.Counts[KindLine]);
    fill(fig.CircleLoci, fig.LocusCount[KindCircle], fig.Circles, fig.Counts[KindCircle]);
}

enum class Stores { Empty, Full };

// The first free movable point, the one a drag moves; 0 when there is none.
i16 FirstFreeMovable(const Figure& fig) {
    for (int i = 1; i <= TableCount(fig, KindPoint); ++i)
        if (fig.Points[i].attr2 != 0 && fig.Points[i].bindKind == 0) return static_cast<i16>(i);
    return 0;
}

// Passes every call on to the Qt canvas but keeps no trace pictures, so that every stored
// copy is painted on the image one call at a time: the way before the copies went as a batch.
class OneByOne : public Canvas {
  public:
    explicit OneByOne(Canvas& to) : to_(to) {}
    void SetViewport(const Viewport& view) override { to_.SetViewport(view); }
    void SetLineWidth(int pixels) override { to_.SetLineWidth(pixels); }
    void SetFontSize(double points) override { to_.SetFontSize(points); }
    void Clear(Rgb background) override { to_.Clear(background); }
    void Line(Vec2 a, Vec2 b, Rgb c) override { to_.Line(a, b, c); }
    void Rect(Vec2 a, Vec2 b, Rgb c) override { to_.Rect(a, b, c); }
    void FillRect(Vec2 a, Vec2 b, Rgb c) override { to_.FillRect(a, b, c); }
    void Circle(Vec2 centre, double radius, Rgb c) override { to_.Circle(centre, radius, c); }
    void Pixel(Vec2 p, Rgb c) override { to_.Pixel(p, c); }
    void SetCursor(Vec2 p) override { to_.SetCursor(p); }
    void SetTextColor(Rgb c) override { to_.SetTextColor(c); }
    Rgb TextColor() const override { return to_.TextColor(); }
    void WriteText(std::string_view utf8, bool endLine) override { to_.WriteText(utf8, endLine); }

  private:
    Canvas& to_;
};

// The program state on a Qt image canvas, with a figure loaded and the first free movable
// point chosen to drag, in the deform mode.
struct Bench {
    QtCanvas canvas;
    std::unique_ptr<OneByOne> oneByOne;
    std::unique_ptr<HeadlessApp> h;
    i16 dragged = 0;
    Vec2 home;

    bool Start(const Loader& load, bool locus, Stores stores, bool copiesOneByOne = false) {
        if (copiesOneByOne) oneByOne = std::make_unique<OneByOne>(canvas);
        h = copiesOneByOne ? std::make_unique<HeadlessApp>(*oneByOne)
                           : std::make_unique<HeadlessApp>(canvas);
        AppState& app = h->app;
        app.StartUp(kWidth, kHeight);
        if (!load(app)) return false;
        dragged = FirstFreeMovable(app.figure);
        if (dragged == 0) return false;
        home = {app.figure.Points[dragged].x, app.figure.Points[dragged].y};
        app.SetLocus(locus);
        if (stores == Stores::Full) FillStores(app.figure);
        app.RedrawAll();
        app.settings.DragPoint = dragged;
        app.PushMode(ModeDeform);
        canvas.Image();  // as the window shows it before the first step
        canvas.TakeDirty();
        return true;
    }

    // The n-th position of a small circle around the point's place, as a hand moves.
    Vec2 Around(long n) const {
        const double a = 0.4 * static_cast<double>(n % 64);
        return {home.x + 0.5 * std::cos(a), home.y + 0.5 * std::sin(a)};
    }
};

// With the locus switch on the stores fill at every step; empty them out of the timing now
// and then, so that "empty" means far from the limit.
void KeepStoresEmpty(benchmark::State& state, Figure& fig) {
    if (fig.LocusCount[KindPoint] < 16000 && fig.LocusCount[KindLine] < 16000 &&
        fig.LocusCount[KindCircle] < 16000)
        return;
    state.PauseTiming();
    ResetLoci(fig);
    state.ResumeTiming();
}

void Report(benchmark::State& state, const Bench& b) {
    const Figure& fig = b.h->app.figure;
    state.counters["steps"] = fig.StepCount;
    state.counters["objects"] =
        fig.Counts[KindPoint] + fig.Counts[KindLine] + fig.Counts[KindCircle];
}

// One pointer move with the left button held in the deform mode: DragTo through
// UpdateAfterMove, painted on the image.
void BM_DragStep(benchmark::State& state, Loader load, bool locus, Stores stores) {
    Bench b;
    if (!b.Start(load, locus, stores)) return state.SkipWithError("no free movable point");
    AppState& app = b.h->app;
    long n = 0;
    double changed = 0;  // pixels in the rectangle a step repaints
    for (auto _ : state) {
        app.MouseMoved(kMouseLeft, b.Around(n++));
        const QRect dirty = b.canvas.TakeDirty();
        changed += double(dirty.width()) * dirty.height();
        if (locus && stores == Stores::Empty) KeepStoresEmpty(state, app.figure);
    }
    Report(state, b);
    state.counters["changed_px"] = n > 0 ? changed / n : 0;
}

// One arrow key in the deform mode, up and down in turn.
void BM_KeyStep(benchmark::State& state, Loader load) {
    Bench b;
    if (!b.Start(load, false, Stores::Empty)) return state.SkipWithError("no free movable point");
    AppState& app = b.h->app;
    long n = 0;
    for (auto _ : state) {
        app.KeyPressed(n++ % 2 == 0 ? kKeyUp : kKeyDown);
        benchmark::DoNotOptimize(b.canvas.TakeDirty());
    }
    Report(state, b);
}

// The full redraw: clear, analyse, recompute, the figure, the panel and the stored traces,
// which the canvas keeps as pictures of their own; after a resize (a new mapping) it paints
// every stored copy again, as one batch for each kind, or (oneByOne) one call at a time.
void BM_RedrawAll(benchmark::State& state, Loader load, Stores stores, bool resized,
                  bool oneByOne) {
    Bench b;
    if (!b.Start(load, false, stores, oneByOne))
        return state.SkipWithError("no free movable point");
    AppState& app = b.h->app;
    for (auto _ : state) {
        if (resized)
            app.Resize(kWidth, kHeight);
        else
            app.RedrawAll();
        benchmark::DoNotOptimize(b.canvas.TakeDirty());
    }
    Report(state, b);
}

// A finished construction in the edit mode: the largest figure's last step appended again,
// with new outputs, and the full redraw that shows it.
void BM_AppendStep(benchmark::State& state, Loader load) {
    Bench b;
    if (!b.Start(load, false, Stores::Empty)) return state.SkipWithError("no free movable point");
    AppState& app = b.h->app;
    Figure& fig = app.figure;
    const int k = fig.StepCount;
    std::vector<ObjRef> inputs;
    for (int s = 1; s <= kSlots && !fig.StepInputs[k][s].Empty(); ++s)
        inputs.push_back(fig.StepInputs[k][s]);
    const ConstructionChoice* choice = nullptr;
    for (const ConstructionChoice& c : ConstructionChoices())
        if (!choice && c.op == fig.StepOps[k] && FixedSlots(c) == 0) choice = &c;
    if (!choice || DeleteLastStep(fig)) return state.SkipWithError("no last step to append");
    const FigureTables before = CaptureTables(fig);
    for (auto _ : state) {
        state.PauseTiming();
        RestoreTables(fig, before);
        state.ResumeTiming();
        AppendStep(fig, *choice, inputs);
        app.RedrawAll();
        benchmark::DoNotOptimize(b.canvas.TakeDirty());
    }
    Report(state, b);
}

// 30 free movable points in a ring; clicks near two of them in turn move the offer.
void BM_ClickSelect(benchmark::State& state) {
    Bench b;
    auto ring = [](AppState& app) {
        ResetFigure(app.figure, kDefaultCapacity);
        testing::FigureBuilder build(app.figure);
        for (int i = 0; i < kDefaultCapacity; ++i) {
            const double a = 6.28318530717958 * i / kDefaultCapacity;
            const ObjRef p = build.FreePoint(12 * std::cos(a), 12 * std::sin(a));
            app.figure.Points[p.index].color = 12;
            app.figure.Points[p.index].attr1 = 3;
        }
        app.RedrawAll();
        return true;
    };
    if (!b.Start(ring, false, Stores::Empty)) return state.SkipWithError("no points");
    AppState& app = b.h->app;
    app.RunCommand(MenuCommand::Deform1Pt);
    const Vec2 a{12, 0.1}, c{-12, 0.1};
    long n = 0;
    for (auto _ : state) {
        app.MousePressed(kMouseLeft, n++ % 2 == 0 ? c : a);
        benchmark::DoNotOptimize(b.canvas.TakeDirty());
    }
    state.counters["candidates"] = app.selection.SelCount;
}

// One pointer step through the window: the press event in the drawing area, the drag step,
// and the repaint of the changed part into the window's backing store.
void BM_WindowDragStep(benchmark::State& state, Loader load) {
    RecordingAlerts alerts;
    ScriptedDialogs dialogs;
    OVwin win(alerts, dialogs);
    // The outer size that gives a drawing area of kWidth x kHeight.
    win.show();
    win.resize(win.size() + QSize(kWidth, kHeight) - win.Area()->size());
    QCoreApplication::processEvents();
    AppState& app = win.State();
    if (win.Area()->width() != kWidth || win.Area()->height() != kHeight)
        return state.SkipWithError("the drawing area did not take its size");
    if (!load(app)) return state.SkipWithError("the figure did not load");
    const i16 dragged = FirstFreeMovable(app.figure);
    if (dragged == 0) return state.SkipWithError("no free movable point");
    app.settings.DragPoint = dragged;
    app.PushMode(ModeDeform);
    QCoreApplication::processEvents();

    const Viewport view = ViewportOf(app.settings, kWidth, kHeight);
    const Vec2 home{app.figure.Points[dragged].x, app.figure.Points[dragged].y};
    long n = 0;
    for (auto _ : state) {
        const double a = 0.4 * static_cast<double>(n++ % 64);
        const PixelPos at = view.ToPixel({home.x + 0.5 * std::cos(a), home.y + 0.5 * std::sin(a)});
        const QPointF local(at.c, at.r);
        QMouseEvent press(QEvent::MouseButtonPress, local, win.Area()->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The press repaints what it changed before it returns; what it left queued finds
        // nothing more to show.
        QCoreApplication::sendEvent(win.Area(), &press);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["objects"] =
        app.figure.Counts[KindPoint] + app.figure.Counts[KindLine] + app.figure.Counts[KindCircle];
}

std::vector<std::pair<std::string, Loader>> Figures() {
    std::vector<std::pair<std::string, Loader>> figures{{"Largest", LoadLargest}};
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ORVANTA_EXAMPLES, ec))
        if (entry.path().extension() == ".ovw") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        figures.emplace_back(f.stem().string(), LoadExample(f));
    return figures;
}

void Register() {
    using benchmark::RegisterBenchmark;
    for (const auto& [name, load] : Figures()) {
        const bool largest = name == "Largest";
        RegisterBenchmark(("DragStep/" + name + "/locus_off").c_str(), BM_DragStep, load, false,
                          Stores::Empty);
        RegisterBenchmark(("DragStep/" + name + "/locus_on").c_str(), BM_DragStep, load, true,
                          Stores::Empty);
        RegisterBenchmark(("WindowDragStep/" + name).c_str(), BM_WindowDragStep, load);
        if (!largest) continue;
        RegisterBenchmark(("DragStep/" + name + "/locus_on_full_stores").c_str(), BM_DragStep, load,
                          true, Stores::Full);
        RegisterBenchmark(("DragStep/" + name + "/locus_off_full_stores").c_str(), BM_DragStep,
                          load, false, Stores::Full);
        RegisterBenchmark(("KeyStep/" + name).c_str(), BM_KeyStep, load);
        RegisterBenchmark(("AppendStep/" + name).c_str(), BM_AppendStep, load);
        RegisterBenchmark(("RedrawAll/" + name + "/empty_stores").c_str(), BM_RedrawAll, load,
                          Stores::Empty, false, false)
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark(("RedrawAll/" + name + "/full_stores").c_str(), BM_RedrawAll, load,
                          Stores::Full, false, false)
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark(("RedrawAll/" + name + "/full_stores_after_resize").c_str(), BM_RedrawAll,
                          load, Stores::Full, true, false)
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark(("RedrawAll/" + name + "/full_stores_copies_one_by_one").c_str(),
                          BM_RedrawAll, load, Stores::Full, false, true)
            ->Unit(benchmark::kMillisecond);
    }
    RegisterBenchmark("ClickSelect/30_candidates", BM_ClickSelect);
}

}  // namespace

int main(int argc, char** argv) {
    // No display is needed: the window and the canvas run on Qt's offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
