// What writing a picture as PNG costs, on the gallery's own pictures: from the RGB image the
// canvas paints to the file's bytes, and the encoder alone on colour indexes.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "render/png_encoder.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"

namespace {

using namespace ov;

const std::string kScratch =
    (std::filesystem::temp_directory_path() / "orvanta_picture_bench.png").string();

// The gallery's pictures as the canvas holds them: 32-bit RGB.
const std::vector<QImage>& Pictures() {
    static const std::vector<QImage> pictures = [] {
        std::vector<QImage> all;
        const QDir folder(QStringLiteral(ORVANTA_GALLERY));
        for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
            all.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
        return all;
    }();
    return pictures;
}

// Every gallery picture written as a PNG file, per picture.
void BM_WritePng(benchmark::State& state) {
    const auto& pictures = Pictures();
    QtCanvas unused;
    const CanvasTape tape(unused);  // PNG is written from the image alone
    std::string why;
    for (auto _ : state)
        for (const QImage& p : pictures)
            benchmark::DoNotOptimize(WritePictureFile(kScratch, PictureFormat::Png, p, tape, false,
                                                      GifPalette(false), why));
    state.SetItemsProcessed(state.iterations() * std::int64_t(pictures.size()));
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

// The encoder alone, on each picture's colour indexes.
void BM_EncodePng(benchmark::State& state) {
    struct Indexed {
        int width, height;
        std::vector<Rgb> palette;
        std::vector<std::uint8_t> indexes;
    };
    std::vector<Indexed> all;
    for (const QImage& p : Pictures()) {
        const QImage eight = p.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        Indexed x{eight.width(), eight.height(), {}, {}};
        for (QRgb c : eight.colorTable())
            x.palette.push_back(
                {std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))});
        for (int y = 0; y < eight.height(); ++y)
            x.indexes.insert(x.indexes.end(), eight.constScanLine(y),
                             eight.constScanLine(y) + eight.width());
        all.push_back(std::move(x));
    }
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const Indexed& x : all)
            bytes += EncodePng({x.width, x.height, x.palette, x.indexes, 0}).size();
    state.SetItemsProcessed(state.iterations() * std::int64_t(all.size()));
    state.counters["bytes"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(kScratch);
    return 0;
}
