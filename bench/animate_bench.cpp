// What orvanta-cli animate costs: 100 frames of the largest figure at 800 x 600, each a drag
// step on the Qt canvas, its palette indices and the GIF encoder; and the size of a gallery
// figure's 60-frame GIF, as scripts/gallery.sh writes it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/sample_figures.h"
#include "render/gif_encoder.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"
#include "ui/auto_motion.h"
#include "ui/headless_app.h"

namespace {

using namespace ov;

const std::string kScratch =
    (std::filesystem::temp_directory_path() / "orvanta_animate_bench.gif").string();

// Runs frames drag steps of point along positions into a GIF; returns its size in bytes.
std::uintmax_t Animate(AppState& app, QtCanvas& picture, i16 point,
                       const std::vector<Vec2>& positions) {
    const std::array<Rgb, kGifColors> palette = GifPalette(false);
    const QImage& first = picture.Image();
    GifEncoder gif;
    std::vector<std::uint8_t> indices;
    gif.Open(kScratch, first.width(), first.height(), palette);
    for (const Vec2& to : positions) {
        app.DragPointTo(point, to);
        PaletteIndices(picture.Image(), palette, indices);
        gif.Add(indices, 5);
    }
    gif.Close();
    return gif.Bytes();
}

// The largest figure, the locus switch on or off; its first free point walks across the area.
void BM_AnimateLargest100Frames(benchmark::State& state, bool locus) {
    QtCanvas picture;
    HeadlessApp h(picture);
    AppState& app = h.app;
    app.StartUp(800, 600);
    testing::BuildLargestFigure(app.figure);
    testing::DressLargestFigure(app.figure);
    app.SetLocus(locus);
    app.RedrawAll();
    const i16 point = 1;
    const Vec2 path[] = {{-15, -10}, {15, 10}, {-15, 10}};
    std::vector<Vec2> positions;
    MotionPositions(app.figure, app.settings, point, 100, path, positions);
    std::uintmax_t bytes = 0;
    for (auto _ : state)
        bytes = Animate(app, picture, point, positions);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The Simson line's 60 frames as the gallery makes them: 800 x 500, two decimals, traces.
void BM_GalleryGifSimson(benchmark::State& state) {
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        QtCanvas picture;
        HeadlessApp h(picture);
        AppState& app = h.app;
        app.StartUp(800, 500);
        app.LoadFile(ORVANTA_EXAMPLES "/simson_line.ovw");
        app.settings.MeasureDigits = 2;
        app.SetLocus(true);
        app.RedrawAll();
        std::vector<Vec2> positions;
        MotionPositions(app.figure, app.settings, 4, 60, {}, positions);
        bytes = Animate(app, picture, 4, positions);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK_CAPTURE(BM_AnimateLargest100Frames, locus_off, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnimateLargest100Frames, locus_on, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryGifSimson)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(kScratch);
    return 0;
}
