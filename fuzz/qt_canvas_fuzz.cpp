// libFuzzer target: any bytes as a construction file and what a teacher then does with it, as
// construction_fuzz runs it, drawn on the Qt canvas at 320 x 240 on the offscreen platform.
// One input in eight is also played into an SVG drawing. The picture must keep its size, what
// it reports as painted must lie on it, and no coordinate the canvas hands to Qt may be
// non-finite or far outside the picture.
#include <unistd.h>

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "exercise.h"
#include "render/canvas_tape.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"

namespace {

using ov::fuzzing::Require;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The canvas writes text up to 2^20 pixels off the picture; a coordinate beyond this is a
// number that went wrong on the way, and large enough ones overflow Qt's rasteriser.
constexpr double kFarPx = 1 << 21;
// Circles are the exception: one that crosses the picture may have a radius of up to 2^25
// pixels, which Qt's rasteriser still takes, so its box reaches twice that far.
constexpr double kFarCirclePx = 1 << 26;
// What a repaint rectangle costs beside its pixels, as the window weighs it.
constexpr qint64 kRectCost = 2048;

// Accepts every drawing call, after checking the points it carries in device pixels.
class CheckingEngine : public QPaintEngine {
  public:
    CheckingEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) toDevice_ = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            Near(lines[i].p1());
            Near(lines[i].p2());
        }
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            Near(rects[i]);
    }
    void drawEllipse(const QRectF& r) override { Near(r, kFarCirclePx); }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i)
            Near(points[i]);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        drawPoints(points, count);
    }
    void drawPath(const QPainterPath& path) override { Near(path.boundingRect()); }
    void drawTextItem(const QPointF& at, const QTextItem&) override { Near(at); }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Near(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        Near(r);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { Near(r); }

  private:
    void Near(QPointF p, double far = kFarPx) const {
        const QPointF d = toDevice_.map(p);
        Require(std::isfinite(d.x()) && std::isfinite(d.y()));
        Require(std::abs(d.x()) <= far && std::abs(d.y()) <= far);
    }
    void Near(const QRectF& r, double far = kFarPx) const {
        Near(r.topLeft(), far);
        Near(r.bottomRight(), far);
    }

    QTransform toDevice_;
};

// A picture of kWidth x kHeight pixels that only checks what is drawn on it.
class CheckingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return kWidth;
            case PdmHeight:
                return kHeight;
            case PdmWidthMM:
                return kWidth * 254 / 720;
            case PdmHeightMM:
                return kHeight * 254 / 720;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    mutable CheckingEngine engine_;
};

// Passes every call to the picture and to a second canvas that watches the same calls.
class TeeCanvas : public ov::Canvas {
  public:
    TeeCanvas(ov::Canvas& first, ov::Canvas& second) : a_(first), b_(second) {}

    void SetViewport(const ov::Viewport& v) override {
        Both([&](Canvas& c) { c.SetViewport(v); });
    }
    void SetLineWidth(int w) override {
        Both([&](Canvas& c) { c.SetLineWidth(w); });
    }
    void SetFontSize(double p) override {
        Both([&](Canvas& c) { c.SetFontSize(p); });
    }
    void Clear(ov::Rgb bg) override {
        Both([&](Canvas& c) { c.Clear(bg); });
    }
    void Line(ov::Vec2 a, ov::Vec2 b, ov::Rgb col) override {
        Both([&](Canvas& c) { c.Line(a, b, col); });
    }
    void Rect(ov::Vec2 a, ov::Vec2 b, ov::Rgb col) override {
        Both([&](Canvas& c) { c.Rect(a, b, col); });
    }
    void FillRect(ov::Vec2 a, ov::Vec2 b, ov::Rgb col) override {
        Both([&](Canvas& c) { c.FillRect(a, b, col); });
    }
    void Circle(ov::Vec2 m, double r, ov::Rgb col) override {
        Both([&](Canvas& c) { c.Circle(m, r, col); });
    }
    void Pixel(ov::Vec2 p, ov::Rgb col) override {
        Both([&](Canvas& c) { c.Pixel(p, col); });
    }
    void SetCursor(ov::Vec2 p) override {
        Both([&](Canvas& c) { c.SetCursor(p); });
    }
    void SetTextColor(ov::Rgb col) override {
        Both([&](Canvas& c) { c.SetTextColor(col); });
    }
    ov::Rgb TextColor() const override { return a_.TextColor(); }
    void WriteText(std::string_view utf8, bool endLine) override {
        Both([&](Canvas& c) { c.WriteText(utf8, endLine); });
    }
    // The picture keeps traces; the watcher, which holds none, sees only the new copies.
    int HeldTraces(ov::i16 kind, std::uint64_t generation) override {
        return a_.HeldTraces(kind, generation);
    }
    void BeginTraces(ov::i16 kind, std::uint64_t generation, int from, int count) override {
        Both([&](Canvas& c) { c.BeginTraces(kind, generation, from, count); });
    }
    void EndTraces() override {
        Both([](Canvas& c) { c.EndTraces(); });
    }
    void ShowTraces() override {
        Both([](Canvas& c) { c.ShowTraces(); });
    }
    void SetTracing(bool on) override {
        Both([&](Canvas& c) { c.SetTracing(on); });
    }

  private:
    template <typename F>
    void Both(F call) {
        call(a_);
        call(b_);
    }

    ov::Canvas& a_;
    ov::Canvas& b_;
};

std::uint32_t Hash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string stem = "/tmp/orvanta-qtfuzz-" + std::to_string(getpid());
    const std::string path = stem + ".ovw";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::uint32_t hash = Hash(data, size);
    const bool svg = hash % 8 == 0;

    ov::QtCanvas picture;
    ov::CanvasTape tape(picture);
    CheckingDevice device;
    ov::QtCanvas watcher(device);
    TeeCanvas tee(svg ? static_cast<ov::Canvas&>(tape) : picture, watcher);
    ov::fuzzing::Surface surface;
    surface.canvas = &tee;
    surface.width = kWidth;
    surface.height = kHeight;
    surface.check = [&picture] {
        const QRect whole = picture.Image().rect();
        Require(whole.size() == QSize(kWidth, kHeight));
        const QRect painted = picture.TakeRepaintRegion(kRectCost).boundingRect();
        Require(painted.isEmpty() || whole.contains(painted));
    };
    ov::fuzzing::ExerciseFile(path, surface);
    surface.check();

    if (svg) {
        std::string why;
        const bool paper = (hash >> 3) % 2 == 1;
        Require(ov::WritePictureFile(stem + ".svg", ov::PictureFormat::Svg, picture.Image(), tape,
                                     paper, ov::GifPalette(paper), why));
    }
    watcher.Finish();
    return 0;
}
