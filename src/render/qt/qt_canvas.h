// The drawing surface on Qt: a QPainter on the canvas's own image or on a given device.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"
#include "render/clip.h"

namespace ov {

// Paints the world-coordinate calls of the figure drawing with nothing antialiased, so that
// drawing a shape again in the background colour removes every pixel it set. Strokes are cut
// to the visible area (plus a margin) in world coordinates first, so no huge coordinate
// reaches Qt. The surface has 72 dots per inch: a point of font size is a pixel, as the line
// height of the value panel (1.2 times the font size in pixels) takes it.
//
// The painter stays open across calls; Image() and Finish() end it, and the next drawing
// call begins it again.
class QtCanvas : public Canvas {
  public:
    // A larger viewport leaves the canvas without an image (and draws nothing).
    static constexpr qint64 kMaxPixels = qint64(1) << 26;

    // Paints on its own image, which SetViewport sizes to the viewport's pixels.
    QtCanvas();
    // Paints on device (an SVG generator, say), whose size the caller has set to the
    // viewport's; its output is complete once Finish() has ended the painting.
    explicit QtCanvas(QPaintDevice& device);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void SetViewport(const Viewport& view) override;
    void SetLineWidth(int pixels) override;
    void SetFontSize(double points) override;

    void Clear(Rgb background) override;
    void Line(Vec2 a, Vec2 b, Rgb c) override;
    void Rect(Vec2 a, Vec2 b, Rgb c) override;
    void FillRect(Vec2 a, Vec2 b, Rgb c) override;
    void Circle(Vec2 centre, double radius, Rgb c) override;
    void Pixel(Vec2 p, Rgb c) override;

    void SetCursor(Vec2 p) override;
    void SetTextColor(Rgb c) override { textColor_ = c; }
    Rgb TextColor() const override { return textColor_; }
    void WriteText(std::string_view utf8, bool endLine) override;

    // On its own image the canvas keeps the stored traces of each kind as a picture of their
    // own, dropped whenever the mapping or the line width changes.
    int HeldTraces(i16 kind, std::uint64_t generation) override;
    void BeginTraces(i16 kind, std::uint64_t generation, int from, int count) override;
    void EndTraces() override;
    void ShowTraces() override;
    // Off: the traces are drawn straight onto the image each full redraw, the same pixels in
    // the same order, which a picture drawn once saves the trace pictures' memory and copies.
    void KeepTraces(bool keep);

    // The picture so far. Painting is ended first, so a copy taken now stays as it is.
    const QImage& Image();
    // The pixels painted since the last call; the record starts empty again.
    QRect TakeDirty();
    // The same as the region that costs least to repaint, when a rectangle costs as much as
    // rectCost pixels: either that one rectangle, or the changed tiles row by row, a row's runs
    // of tiles joined across gaps that cost less than a rectangle (a long slanted line then
    // costs the tiles it crosses rather than its whole bounding box). Either call starts the
    // record afresh.
    QRegion TakeRepaintRegion(qint64 rectCost);
    // Called whenever something is painted while nothing was recorded as painted, so that
    // a window can schedule one repaint of what TakeDirty() will give.
    void SetOnDirty(std::function<void()> callback) { onDirty_ = std::move(callback); }
    // Ends the painting, which completes the output of a device such as an SVG generator.
    void Finish();

    // For a device that is a page rather than a picture (a PDF): the picture's pixels are
    // area, put on the device through toDevice.
    void SetDeviceMapping(QSize area, const QTransform& toDevice);
    // On paper the background is the paper's own (Clear fills nothing) and every stroke,
    // one pixel wide too, scales with the drawing.
    void SetPaper(bool paper);

    const QFont& Font() const { return font_; }

  private:
    // Thin strokes on the canvas's own image are set pixel by pixel: the same call always sets
    // the same pixels, and it is several times faster than the painter for the long one-pixel
    // lines and small circles of a figure. Wider pens and other devices use the painter.
    struct Pixels {
        QRgb* bits;
        qsizetype stride;
        int width;
        int height;
        QRgb color;
        // With a record of the pixels already set, a pixel is set only once: shapes drawn
        // last first then leave what drawing them first to last leaves, writing each pixel
        // once. A word of the record holds a square of 8 x 8 pixels, so that a steep stroke
        // finds eight of its pixels in one word as a flat one does.
        std::uint64_t* drawn = nullptr;
        int drawnColumns = 0;   // squares across
        QRgb* spare = nullptr;  // where a pixel already set is written instead, with drawn
        // Pixel i of bits, at (x, y).
        void Put(qsizetype i, int x, int y) const {
            if (drawn) {
                std::uint64_t& word = drawn[qsizetype(y >> 3) * drawnColumns + (x >> 3)];
                const std::uint64_t bit = std::uint64_t(1) << ((y & 7) * 8 + (x & 7));
                // A choice of address rather than a jump: whether a pixel is set already
                // changes too often along a stroke for a jump to be foreseen.
                QRgb* const to = (word & bit) ? spare : bits + i;
                word |= bit;
                *to = color;
                return;
            }
            bits[i] = color;
        }
        void Set(int x, int y) const {
            if (static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
                static_cast<unsigned>(y) < static_cast<unsigned>(height))
                Put(static_cast<qsizetype>(y) * stride + x, x, y);
        }
        void Line(QPoint a, QPoint b) const;
        void Circle(QPoint centre, int radius) const;
        void Fill(QRect r) const;
        // Pixels from to to (not included) of row y, cut to the picture.
        void Span(int y, int from, int to) const {
            if (static_cast<unsigned>(y) >= static_cast<unsigned>(height)) return;
            from = std::max(from, 0);
            to = std::min(to, width);
            const qsizetype row = static_cast<qsizetype>(y) * stride;
            if (drawn) {
                for (int x = from; x < to; ++x)
                    Put(row + x, x, y);
            } else if (from < to) {
                std::fill(bits + row + from, bits + row + to, color);
            }
        }
    };
    // A shape set pixel by pixel, in pixels: a line from a to b, a circle about a of radius
    // r, the filled rectangle from a to b, or the pixel a.
    struct PixelShape {
        enum class Kind : std::uint8_t { Line, Circle, Fill, Dot };
        Kind kind;
        QRgb color;
        QPoint a;
        QPoint b;
        int r = 0;
    };
    // What both constructors set up once the device is known.
    void Init();
    static void DrawShape(const Pixels& px, const PixelShape& s);
    // A row of pixels the painter sets for a glyph, from the pen position on the baseline.
    struct GlyphRun {
        int dy, dx, length;
    };
    // The image that direct pixels and the painter go to: the canvas's own or a trace
    // picture; null on another device.
    QImage* OwnTarget();
    bool Direct();
    Pixels DirectPixels(Rgb c);
    // Sets the shape's pixels now or, while a trace picture is drawn, adds it to the batch
    // that is drawn as a whole before anything else is painted there.
    void PutShape(PixelShape::Kind kind, Rgb c, QPoint a, QPoint b = {}, int r = 0);
    void DrawTraceBatch();
    void DropTraces();

    bool CanDraw() const;
    QPainter& Painter();
    void UsePen(Rgb c);
    void DrawRect(Vec2 a, Vec2 b, Rgb c, bool filled);
    QPoint PixelOf(Vec2 world) const;
    void MarkDirty(QRect r);
    void MarkLineDirty(QPoint a, QPoint b, int margin);
    void SizeTiles();
    void UpdateMetrics();
    void EnsureMetrics();
    // Writes text on the image from glyphs looked up once per character (TextAdvance looks
    // them up), without shaping each text again; false (nothing written) when a character
    // has no glyph in the panel's font.
    bool DrawGlyphs(std::u32string_view text, QPoint at);
    // The same pixels set directly from each glyph's runs, on the canvas's own image; false
    // (nothing written) where that cannot be.
    bool PutGlyphs(std::u32string_view text, QPoint baseline);
    static const std::vector<GlyphRun>* GlyphPixels(const QRawFont& font, quint32 index);
    double TextAdvance(std::u32string_view text);

    QImage image_;
    // Nothing drawn on image_ since it was made and filled with the background: a clear to that
    // colour, which a picture's first redraw starts with, has nothing to do.
    bool blank_ = false;
    QPaintDevice* device_;  // image_ or the caller's device
    QPainter painter_;
    Viewport view_;
    ClipRect clip_;
    int lineWidth_ = 1;
    QPen pen_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    bool metricsStale_ = true;
    struct Glyph {
        quint32 index = 0;  // 0: the font has none
        double advance = 0;
        const std::vector<GlyphRun>* pixels = nullptr;  // looked up at the first write
    };
    Glyph LookUpGlyph(char32_t cp) const;
    QRawFont rawFont_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::u32string chars_;  // the text being written, as code points
    QList<quint32> glyphIndexes_;
    QList<QPointF> glyphPositions_;
    QPointF cursor_;  // top left of the next text, pixels
    double lineStartX_ = 0;
    Rgb textColor_;
    QRect area_;  // the device's pixels
    QTransform toDevice_;
    bool paper_ = false;
    struct TraceLayer {
        QImage image;  // clear where no copy has drawn
        std::uint64_t generation = 0;
        int held = 0;  // copies 1..held of the store are in image
        QRect used;    // the pixels they set
    };
    std::array<TraceLayer, 4> traces_;  // by kind: points, lines, circles
    int tracing_ = 0;                   // the kind whose traces are being drawn, or 0
    bool keepTraces_ = true;
    std::vector<PixelShape> traceBatch_;
    std::vector<std::uint64_t> drawn_;  // the pixels the batch has set, while it is drawn
    QRect dirty_;
    // The changed tiles of kTilePx pixels square, row by row.
    static constexpr int kTilePx = 32;
    std::vector<char> tiles_;
    int tileColumns_ = 0;
    int tileRows_ = 0;
    QList<QRect> tileRects_;
    std::function<void()> onDirty_;
};

}  // namespace ov
