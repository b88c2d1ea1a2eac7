// The drawing surface on Qt.
#include "render/qt/qt_canvas.h"

#include <QGlyphRun>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_set>

#include "render/figure_drawing.h"

namespace ov {

namespace {

// 72 dots per inch; Qt rounds the resolution it derives from this to 72.
constexpr int kDotsPerMeter = 2835;
// Strokes are cut this many pixels (plus the line width) outside the visible area, so that
// their cut ends and caps stay out of sight.
constexpr double kClipMarginPx = 10;
// Points that have been cut to the area lie within the margin; this holds them near it even
// when the mapping itself rounds badly (a scale zoomed out to the largest numbers).
constexpr int kPixelGuard = 4096;
// Ellipses beyond this radius would overflow the fixed-point numbers of Qt's rasteriser.
constexpr double kMaxCircleRadiusPx = 1 << 25;
// A text cursor farther off than this writes nothing.
constexpr double kTextLimitPx = 1 << 20;
// The fixed-pitch face with Japanese glyphs (fonts-ipafont-gothic).
constexpr char kFontFamily[] = "IPAGothic";
constexpr double kInitialFontSize = 9;
// Circles up to this radius are set pixel by pixel; larger ones go to the painter, which cuts
// them to the area instead of walking their whole outline.
constexpr int kDirectCircleRadiusPx = 4096;

// A shape of a trace batch by where its pixels are, whatever its colour.
struct ShapeKey {
    int kind, ax, ay, bx, by, r;
    bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const {
        std::uint64_t h = 0;
        for (int v : {k.kind, k.ax, k.ay, k.bx, k.by, k.r})
            h = (h ^ std::uint32_t(v)) * 0x100000001b3u;
        return std::size_t(h ^ (h >> 29));
    }
};

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

int Clamped(double v, int lo, int hi) {
    return std::clamp(PixelRound(v), lo, hi);
}

// The pixels from corner a to corner b, both included, whichever way round they are.
QRect Span(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The panel's font at a pixel size, made once a thread: finding it in the font database costs
// more than drawing a figure's names.
QRawFont RawFontOfSize(const QFont& pixelFont) {
    thread_local std::map<int, QRawFont> made;
    const auto [it, added] = made.try_emplace(pixelFont.pixelSize());
    if (added) it->second = QRawFont::fromFont(pixelFont);
    return it->second;
}

}  // namespace

// No delegation: passing image_ on to another constructor would use it before it exists.
QtCanvas::QtCanvas() : device_(&image_) {
    Init();
}

QtCanvas::QtCanvas(QPaintDevice& device) : device_(&device) {
    area_ = QRect(0, 0, device.width(), device.height());
    Init();
}

void QtCanvas::Init() {
    pen_.setWidth(1);
    pen_.setCosmetic(true);
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
    pen_.setColor(Qt::black);
    font_.setFamily(QString::fromLatin1(kFontFamily));
    font_.setStyleHint(QFont::Monospace);
    font_.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel advances: a text written in pieces then puts every glyph on the pixels it
    // takes in the whole text, so the panel's paint-over of a value covers it exactly.
    font_.setHintingPreference(QFont::PreferFullHinting);
    font_.setPointSizeF(kInitialFontSize);
    SizeTiles();
    UpdateMetrics();
}

QtCanvas::~QtCanvas() {
    Finish();
}

void QtCanvas::Finish() {
    if (painter_.isActive()) painter_.end();
}

const QImage& QtCanvas::Image() {
    Finish();
    return image_;
}

QRect QtCanvas::TakeDirty() {
    const QRect r = dirty_;
    dirty_ = QRect();
    std::fill(tiles_.begin(), tiles_.end(), 0);
    return r;
}

QRegion QtCanvas::TakeRepaintRegion(qint64 rectCost) {
    const QRect bounds = dirty_;
    if (bounds.isEmpty()) return {};
    const qint64 boundsCost = qint64(bounds.width()) * bounds.height() + rectCost;
    // Rows of tiles only: Qt clips a repaint to a region of taller rectangles very slowly.
    tileRects_.clear();
    qint64 rowsCost = 0;
    const auto add = [&](int ty, int from, int to) {
        const QRect r =
            QRect(from * kTilePx, ty * kTilePx, (to - from) * kTilePx, kTilePx).intersected(bounds);
        tileRects_.append(r);
        rowsCost += qint64(r.width()) * r.height() + rectCost;
    };
    for (int ty = bounds.top() / kTilePx; ty <= bounds.bottom() / kTilePx && rowsCost < boundsCost;
         ++ty) {
        const char* row = tiles_.data() + std::size_t(ty) * tileColumns_;
        int from = -1, to = -1;  // the run being built: tiles from..to-1
        for (int tx = 0; tx < tileColumns_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < tileColumns_ && row[tx])
                ++tx;
            const qint64 gapCost = qint64(start - to) * kTilePx * kTilePx;
            if (from >= 0 && gapCost >= rectCost) {
                add(ty, from, to);
                from = -1;
            }
            if (from < 0) from = start;
            to = tx;
        }
        if (from >= 0) add(ty, from, to);
    }
    TakeDirty();
    if (boundsCost <= rowsCost) return bounds;
    QRegion region;
    region.setRects(tileRects_.constData(), int(tileRects_.size()));
    return region;
}

void QtCanvas::SizeTiles() {
    tileColumns_ = (area_.width() + kTilePx - 1) / kTilePx;
    tileRows_ = (area_.height() + kTilePx - 1) / kTilePx;
    tiles_.assign(std::size_t(tileColumns_) * tileRows_, 0);
}

void QtCanvas::MarkDirty(QRect r) {
    r &= area_;
    if (r.isEmpty()) return;
    if (tracing_ != 0 && keepTraces_) {
        traces_[tracing_].used |= r;  // shown by ShowTraces, not yet on screen
        return;
    }
    const bool wasClean = dirty_.isEmpty();
    dirty_ |= r;
    for (int ty = r.top() / kTilePx; ty <= r.bottom() / kTilePx; ++ty)
        std::fill_n(tiles_.begin() + std::ptrdiff_t(ty) * tileColumns_ + r.left() / kTilePx,
                    r.right() / kTilePx - r.left() / kTilePx + 1, 1);
    if (wasClean && onDirty_) onDirty_();
}

// A long slanted line is marked in pieces of about a tile along its longer axis, so that the
// repaint covers the tiles it crosses rather than its whole bounding box.
void QtCanvas::MarkLineDirty(QPoint a, QPoint b, int margin) {
    const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const int pieces = std::max(1, length / kTilePx);
    QPoint from = a;
    for (int i = 1; i <= pieces; ++i) {
        const QPoint to(a.x() + int(std::int64_t(b.x() - a.x()) * i / pieces),
                        a.y() + int(std::int64_t(b.y() - a.y()) * i / pieces));
        MarkDirty(Span(from, to).adjusted(-margin, -margin, margin, margin));
        from = to;
    }
}

void QtCanvas::UpdateMetrics() {
    glyphs_.clear();
    metricsStale_ = true;
}

// The font's metrics, found at the first text after a change: finding the font is the slowest
// part of a canvas's start, and a picture whose drawing is held back writes no text until its
// last full redraw.
void QtCanvas::EnsureMetrics() {
    if (!metricsStale_) return;
    metricsStale_ = false;
    rawFont_ = QRawFont();
    if (area_.isEmpty()) {
        metrics_.reset();
        return;
    }
    metrics_.emplace(font_, device_);
    if (device_ == &image_) {
        // The image has 72 dots per inch, so the font's points are its pixels.
        QFont pixelFont = font_;
        pixelFont.setPixelSize(std::max(1, qRound(font_.pointSizeF())));
        rawFont_ = RawFontOfSize(pixelFont);
    }
}

namespace {

// The code points of UTF-8 text; a byte that starts no character becomes U+FFFD.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = b;
        bool ok = true;
        if (b >= 0xF0 && b < 0xF8) {
            extra = 3;
            cp = b & 0x07;
        } else if (b >= 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0x80) {
            ok = false;
        }
        ok = ok && b < 0xF8 && i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : char32_t{0xFFFD});
        i += ok ? 1 + extra : 1;
    }
}

}  // namespace

QtCanvas::Glyph QtCanvas::LookUpGlyph(char32_t cp) const {
    auto look = [&] {
        const QString one = QString::fromUcs4(&cp, 1);
        Glyph g;
        if (rawFont_.isValid()) {
            const QList<quint32> index = rawFont_.glyphIndexesForString(one);
            if (index.size() == 1) g.index = index.front();
        }
        g.advance = metrics_->horizontalAdvance(one);
        return g;
    };
    // On the canvas's own image a glyph depends on the font size alone, so it is looked up
    // once for every canvas of the process; other devices measure with their own resolution.
    if (device_ != &image_) return look();
    static std::mutex guard;
    static std::map<std::pair<double, char32_t>, Glyph> known;
    const std::lock_guard lock(guard);
    const auto [it, added] = known.try_emplace({font_.pointSizeF(), cp});
    if (added) it->second = look();
    return it->second;
}

double QtCanvas::TextAdvance(std::u32string_view text) {
    double advance = 0;
    for (char32_t cp : text) {
        auto it = glyphs_.find(cp);
        if (it == glyphs_.end()) it = glyphs_.emplace(cp, LookUpGlyph(cp)).first;
        advance += it->second.advance;
    }
    return advance;
}

bool QtCanvas::DrawGlyphs(std::u32string_view text, QPoint at) {
    if (!rawFont_.isValid()) return false;
    glyphIndexes_.resize(0);
    glyphPositions_.resize(0);
    double x = 0;
    for (char32_t cp : text) {
        const Glyph& g = glyphs_.at(cp);
        if (g.index == 0) return false;
        glyphIndexes_.append(g.index);
        glyphPositions_.append(QPointF(x, 0));
        x += g.advance;
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphIndexes_);
    run.setPositions(glyphPositions_);
    painter_.drawGlyphRun(QPointF(at.x(), at.y() + qRound(metrics_->ascent())), run);
    return true;
}

// The pixels the painter sets for glyph index of font drawn from a pen position, found once a
// process by painting it alone: a text is then set from these without the painter's text path,
// which costs more than the rest of a figure's drawing.
const std::vector<QtCanvas::GlyphRun>* QtCanvas::GlyphPixels(const QRawFont& font, quint32 index) {
    static std::mutex guard;
    static std::map<std::pair<int, quint32>, std::vector<GlyphRun>> painted;
    const std::lock_guard lock(guard);
    const auto [it, added] = painted.try_emplace({int(font.pixelSize()), index});
    if (!added) return &it->second;
    const int margin = 4 + int(font.pixelSize());
    const QRect box =
        font.boundingRect(index).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage scratch(box.size(), QImage::Format_RGB32);
    scratch.fill(Qt::black);
    QPainter painter(&scratch);
    painter.setRenderHints(painter.renderHints(), false);
    painter.setPen(Qt::white);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(-box.left(), -box.top()), run);
    painter.end();
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qGray(row[x]) < 128) continue;
            int end = x + 1;
            while (end < scratch.width() && qGray(row[end]) >= 128)
                ++end;
            it->second.push_back({y + box.top(), x + box.left(), end - x});
            x = end;
        }
    }
    return &it->second;
}

bool QtCanvas::PutGlyphs(std::u32string_view text, QPoint baseline) {
    if (tracing_ != 0 || device_ != &image_ || image_.isNull() || !rawFont_.isValid()) return false;
    // Whole-pixel advances put each glyph at a whole pixel, as the painter does.
    for (char32_t cp : text) {
        const Glyph& g = glyphs_.at(cp);
        if (g.index == 0 || g.advance != std::floor(g.advance)) return false;
    }
    const Pixels px = DirectPixels(textColor_);
    int x = baseline.x();
    for (char32_t cp : text) {
        Glyph& g = glyphs_.at(cp);
        if (!g.pixels) g.pixels = GlyphPixels(rawFont_, g.index);
        for (const GlyphRun& r : *g.pixels)
            px.Span(baseline.y() + r.dy, x + r.dx, x + r.dx + r.length);
        x += int(g.advance);
    }
    return true;
}

bool QtCanvas::CanDraw() const {
    return !area_.isEmpty() && view_.maxX > 0 && view_.maxY > 0;
}

QPainter& QtCanvas::Painter() {
    blank_ = false;
    // What the painter draws comes after the shapes batched so far.
    if (!traceBatch_.empty()) DrawTraceBatch();
    if (!painter_.isActive()) {
        painter_.begin(device_);
        painter_.setRenderHints(painter_.renderHints(), false);
        painter_.setPen(pen_);
        painter_.setBrush(Qt::NoBrush);
        painter_.setFont(font_);
        painter_.setWorldTransform(toDevice_);
    }
    return painter_;
}

void QtCanvas::UsePen(Rgb c) {
    QPainter& p = Painter();
    const QColor q = ToQColor(c);
    if (pen_.color() == q) return;
    pen_.setColor(q);
    p.setPen(pen_);
}

QPoint QtCanvas::PixelOf(Vec2 world) const {
    const PixelPos p = view_.ToPixel(world);
    return {Clamped(p.c, -kPixelGuard, area_.width() + kPixelGuard),
            Clamped(p.r, -kPixelGuard, area_.height() + kPixelGuard)};
}

void QtCanvas::SetViewport(const Viewport& view) {
    // The kept traces were drawn through the old mapping.
    DropTraces();
    view_ = view;
    clip_ = ClipArea(view_, kClipMarginPx + lineWidth_);
    if (device_ != &image_) return;
    const QSize size(std::max(view.widthPx, 0), std::max(view.heightPx, 0));
    if (image_.size() == size) return;
    Finish();
    const bool fits = qint64(size.width()) * size.height() <= kMaxPixels;
    image_ = size.isEmpty() || !fits ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!image_.isNull()) {
        image_.setDotsPerMeterX(kDotsPerMeter);
        image_.setDotsPerMeterY(kDotsPerMeter);
        image_.fill(ToQColor(kBackground));
        blank_ = true;
    }
    area_ = image_.rect();
    SizeTiles();
    UpdateMetrics();
    MarkDirty(area_);
}

void QtCanvas::SetLineWidth(int pixels) {
    const int w = std::max(pixels, 1);
    if (w == lineWidth_) return;
    lineWidth_ = w;
    DropTraces();
    pen_.setWidth(w);
    pen_.setCosmetic(w == 1 && !paper_);
    if (painter_.isActive()) painter_.setPen(pen_);
    clip_ = ClipArea(view_, kClipMarginPx + lineWidth_);
}

void QtCanvas::SetDeviceMapping(QSize area, const QTransform& toDevice) {
    Finish();
    area_ = QRect(QPoint(), area);
    toDevice_ = toDevice;
    SizeTiles();
}

void QtCanvas::SetPaper(bool paper) {
    paper_ = paper;
    pen_.setCosmetic(lineWidth_ == 1 && !paper_);
    if (painter_.isActive()) painter_.setPen(pen_);
}

void QtCanvas::SetFontSize(double points) {
    if (!(points > 0) || points == font_.pointSizeF()) return;
    font_.setPointSizeF(points);
    if (painter_.isActive()) painter_.setFont(font_);
    UpdateMetrics();
}

void QtCanvas::Clear(Rgb background) {
    if (area_.isEmpty()) return;
    if (!paper_ && !(blank_ && background == kBackground && device_ == &image_))
        Painter().fillRect(area_, ToQColor(background));
    MarkDirty(area_);
}

QImage* QtCanvas::OwnTarget() {
    if (tracing_ != 0 && keepTraces_) return &traces_[tracing_].image;
    return device_ == &image_ ? &image_ : nullptr;
}

bool QtCanvas::Direct() {
    const QImage* target = OwnTarget();
    return target && lineWidth_ == 1 && !target->isNull();
}

QtCanvas::Pixels QtCanvas::DirectPixels(Rgb c) {
    QImage& target = *OwnTarget();
    if (&target == &image_) blank_ = false;
    // bits() parts the image from any copy taken of it, as the painter does.
    return {reinterpret_cast<QRgb*>(target.bits()), target.bytesPerLine() / 4, target.width(),
            target.height(), qRgb(c.r, c.g, c.b)};
}

void QtCanvas::DrawShape(const Pixels& px, const PixelShape& s) {
    switch (s.kind) {
        case PixelShape::Kind::Line:
            px.Line(s.a, s.b);
            break;
        case PixelShape::Kind::Circle:
            px.Circle(s.a, s.r);
            break;
        case PixelShape::Kind::Fill:
            px.Fill(QRect(s.a, s.b));
            break;
        case PixelShape::Kind::Dot:
            px.Set(s.a.x(), s.a.y());
            break;
    }
}

void QtCanvas::PutShape(PixelShape::Kind kind, Rgb c, QPoint a, QPoint b, int r) {
    const PixelShape shape{kind, qRgb(c.r, c.g, c.b), a, b, r};
    if (tracing_ != 0)
        traceBatch_.push_back(shape);
    else
        DrawShape(DirectPixels(c), shape);
}

// A full redraw after a new mapping draws every stored copy again, tens of millions of pixels
// across a picture larger than the processor's caches, most of them set again and again.
// Drawn last first, with a bit per pixel that says it is set, each pixel of the picture is
// written once, and the bits fit in the cache.
void QtCanvas::DrawTraceBatch() {
    std::vector<PixelShape> batch;
    batch.swap(traceBatch_);
    if (batch.empty() || tracing_ == 0) return;
    Pixels px = DirectPixels(kBackground);
    px.drawnColumns = (px.width + 7) / 8;
    drawn_.assign(std::size_t(px.drawnColumns) * std::size_t((px.height + 7) / 8), 0);
    px.drawn = drawn_.data();
    QRgb spare = 0;
    px.spare = &spare;
    // A copy of an object that has not moved since lies exactly on the later one (every
    // object with a locus colour is stored at every step, the still ones too): the later
    // one, drawn first here, sets all its pixels, so it is passed over.
    std::unordered_set<ShapeKey, ShapeKeyHash> covered;
    covered.reserve(batch.size());
    for (auto s = batch.rbegin(); s != batch.rend(); ++s) {
        const ShapeKey key{int(s->kind), s->a.x(), s->a.y(), s->b.x(), s->b.y(), s->r};
        if (!covered.insert(key).second) continue;
        px.color = s->color;
        DrawShape(px, *s);
    }
    batch.clear();
    traceBatch_.swap(batch);  // keeps its room for the next batch
}

int QtCanvas::HeldTraces(i16 kind, std::uint64_t generation) {
    if (device_ != &image_ || image_.isNull() || kind < KindPoint || kind > KindCircle) return -1;
    const TraceLayer& layer = traces_[kind];
    return layer.generation == generation && layer.image.size() == image_.size() ? layer.held : 0;
}

void QtCanvas::KeepTraces(bool keep) {
    keepTraces_ = keep;
    if (!keep) traces_ = {};
}

void QtCanvas::BeginTraces(i16 kind, std::uint64_t generation, int from, int count) {
    if (HeldTraces(kind, generation) < 0) return;
    if (!keepTraces_) {
        // Batched all the same: drawn last first, each pixel is set once.
        tracing_ = kind;
        return;
    }
    TraceLayer& layer = traces_[kind];
    if (from == 0 || layer.generation != generation) {
        // Only the pixels copies set are not clear.
        if (!layer.used.isEmpty() && layer.image.size() == image_.size()) {
            Finish();
            QPainter clear(&layer.image);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.fillRect(layer.used, Qt::transparent);
        }
        layer.used = QRect();
        layer.held = 0;
    }
    layer.generation = generation;
    if (count <= layer.held) return;  // nothing new to draw
    Finish();
    if (layer.image.size() != image_.size()) {
        layer.image = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
        layer.image.fill(Qt::transparent);
        layer.used = QRect();
    }
    layer.held = count;
    tracing_ = kind;
    device_ = &layer.image;
}

void QtCanvas::EndTraces() {
    if (tracing_ == 0) return;
    DrawTraceBatch();
    Finish();
    tracing_ = 0;
    device_ = &image_;
}

void QtCanvas::ShowTraces() {
    for (int kind = KindPoint; kind <= KindCircle; ++kind) {
        const TraceLayer& layer = traces_[kind];
        if (layer.held <= 0 || layer.used.isEmpty() || layer.image.size() != image_.size())
            continue;
        // Every pixel of a layer is either untouched (clear) or opaque, so this is a copy of
        // the pixels the copies set, in the order they were drawn.
        Painter().drawImage(layer.used.topLeft(), layer.image, layer.used);
        MarkDirty(layer.used);
    }
}

void QtCanvas::DropTraces() {
    for (TraceLayer& layer : traces_) {
        layer.held = 0;
        layer.generation = 0;
    }
}

// A line stepped along its longer axis in 32.32 fixed point, both ends included. The steps
// along that axis are cut to the image first, so a long line costs about the pixels it sets.
void QtCanvas::Pixels::Line(QPoint a, QPoint b) const {
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    // Along the major axis u, across it v.
    int ua = steep ? a.y() : a.x(), va = steep ? a.x() : a.y();
    int ub = steep ? b.y() : b.x(), vb = steep ? b.x() : b.y();
    if (ua > ub) {
        std::swap(ua, ub);
        std::swap(va, vb);
    }
    const int uSize = steep ? height : width, vSize = steep ? width : height;
    const qsizetype uStride = steep ? stride : 1, vStride = steep ? 1 : stride;
    const std::int64_t step =
        ub == ua ? 0 : (std::int64_t(vb - va) * (std::int64_t(1) << 32)) / (ub - ua);
    const int u0 = std::max(ua, 0), u1 = std::min(ub, uSize - 1);
    std::int64_t v = (std::int64_t(va) << 32) + (std::int64_t(1) << 31) + step * (u0 - ua);
    if (!drawn) {
        for (int u = u0; u <= u1; ++u, v += step) {
            const std::int64_t at = v >> 32;
            if (static_cast<std::uint64_t>(at) < static_cast<std::uint64_t>(vSize))
                bits[u * uStride + at * vStride] = color;
        }
        return;
    }
    // The word of the record in hand stays in a register while the line crosses its square
    // (up to eight pixels), rather than each pixel waiting for the last one's store.
    qsizetype held = -1;
    std::uint64_t word = 0;
    for (int u = u0; u <= u1; ++u, v += step) {
        const std::int64_t at = v >> 32;
        if (static_cast<std::uint64_t>(at) >= static_cast<std::uint64_t>(vSize)) continue;
        const int x = steep ? int(at) : u, y = steep ? u : int(at);
        const qsizetype w = qsizetype(y >> 3) * drawnColumns + (x >> 3);
        if (w != held) {
            if (held >= 0) drawn[held] = word;
            held = w;
            word = drawn[w];
        }
        const std::uint64_t bit = std::uint64_t(1) << ((y & 7) * 8 + (x & 7));
        QRgb* const to = (word & bit) ? spare : bits + (u * uStride + at * vStride);
        word |= bit;
        *to = color;
    }
    if (held >= 0) drawn[held] = word;
}

// The midpoint circle, eight octants at a time.
void QtCanvas::Pixels::Circle(QPoint c, int r) const {
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        for (auto [px, py] : {std::pair{x, y}, std::pair{y, x}}) {
            Set(c.x() + px, c.y() + py);
            Set(c.x() - px, c.y() + py);
            Set(c.x() + px, c.y() - py);
            Set(c.x() - px, c.y() - py);
        }
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

void QtCanvas::Pixels::Fill(QRect r) const {
    r &= QRect(0, 0, width, height);
    for (int y = r.top(); y <= r.bottom(); ++y)
        Span(y, r.left(), r.right() + 1);
}

void QtCanvas::Line(Vec2 a, Vec2 b, Rgb c) {
    if (!CanDraw() || !ClipSegment(a, b, clip_)) return;
    const QPoint pa = PixelOf(a), pb = PixelOf(b);
    if (Direct()) {
        PutShape(PixelShape::Kind::Line, c, pa, pb);
    } else {
        UsePen(c);
        painter_.drawLine(pa, pb);
    }
    const int m = lineWidth_ / 2 + 2;
    // A trace picture records only the rectangle its copies set, so the pieces would add
    // nothing to it.
    if (tracing_ != 0)
        MarkDirty(Span(pa, pb).adjusted(-m, -m, m, m));
    else
        MarkLineDirty(pa, pb, m);
}

void QtCanvas::DrawRect(Vec2 a, Vec2 b, Rgb c, bool filled) {
    if (!CanDraw() || !std::isfinite(a.x + a.y + b.x + b.y)) return;
    // The edges beyond the clip area are out of sight, so the corners may move onto it.
    auto inside = [this](Vec2 p) {
        return Vec2{std::clamp(p.x, clip_.left, clip_.right),
                    std::clamp(p.y, clip_.bottom, clip_.top)};
    };
    const QRect r = Span(PixelOf(inside(a)), PixelOf(inside(b)));
    if (Direct()) {
        if (filled) {
            PutShape(PixelShape::Kind::Fill, c, r.topLeft(), r.bottomRight());
        } else {
            PutShape(PixelShape::Kind::Line, c, r.topLeft(), r.topRight());
            PutShape(PixelShape::Kind::Line, c, r.topRight(), r.bottomRight());
            PutShape(PixelShape::Kind::Line, c, r.bottomRight(), r.bottomLeft());
            PutShape(PixelShape::Kind::Line, c, r.bottomLeft(), r.topLeft());
        }
    } else {
        UsePen(c);
        if (filled) painter_.setBrush(ToQColor(c));
        // The outline runs through the corner pixels, so one pixel less each way.
        painter_.drawRect(r.adjusted(0, 0, -1, -1));
        if (filled) painter_.setBrush(Qt::NoBrush);
    }
    const int m = lineWidth_ / 2 + 2;
    MarkDirty(r.adjusted(-m, -m, m, m));
}

void QtCanvas::Rect(Vec2 a, Vec2 b, Rgb c) {
    DrawRect(a, b, c, false);
}

void QtCanvas::FillRect(Vec2 a, Vec2 b, Rgb c) {
    DrawRect(a, b, c, true);
}

void QtCanvas::Circle(Vec2 centre, double radius, Rgb c) {
    if (!CanDraw() || !CircleCrosses(centre, radius, clip_)) return;
    // Pixels are a hair narrower than high or the other way round; the x scale keeps it round.
    const double rx = radius * view_.widthPx / (2 * view_.maxX);
    if (!(rx <= kMaxCircleRadiusPx)) return;
    const PixelPos p = view_.ToPixel(centre);
    const QPoint pc(PixelRound(p.c), PixelRound(p.r));
    const int r = PixelRound(rx);
    if (Direct() && r <= kDirectCircleRadiusPx) {
        PutShape(PixelShape::Kind::Circle, c, pc, {}, r);
    } else {
        UsePen(c);
        painter_.drawEllipse(pc, r, r);
    }
    const int m = r + lineWidth_ / 2 + 2;
    MarkDirty(QRect(pc.x() - m, pc.y() - m, 2 * m + 1, 2 * m + 1));
}

void QtCanvas::Pixel(Vec2 p, Rgb c) {
    if (!CanDraw() || !std::isfinite(p.x + p.y)) return;
    if (p.x < clip_.left || p.x > clip_.right || p.y < clip_.bottom || p.y > clip_.top) return;
    const QPoint at = PixelOf(p);
    // A wide pen's round dot would sit on the pixel's corner; a square of the width is centred.
    const int w = lineWidth_;
    if (Direct()) {
        PutShape(PixelShape::Kind::Dot, c, at);
    } else {
        UsePen(c);
        if (w == 1)
            painter_.drawPoint(at);
        else
            painter_.fillRect(QRect(at.x() - (w - 1) / 2, at.y() - (w - 1) / 2, w, w),
                              pen_.color());
    }
    const int m = lineWidth_ / 2 + 1;
    MarkDirty(QRect(at.x() - m, at.y() - m, 2 * m + 1, 2 * m + 1));
}

void QtCanvas::SetCursor(Vec2 p) {
    const PixelPos at = view_.ToPixel(p);
    cursor_ = {at.c, at.r};
    lineStartX_ = at.c;
}

void QtCanvas::WriteText(std::string_view utf8, bool endLine) {
    EnsureMetrics();
    if (!metrics_) return;
    DecodeUtf8(utf8, chars_);
    const double advance = TextAdvance(chars_);
    if (CanDraw() && std::abs(cursor_.x()) < kTextLimitPx && std::abs(cursor_.y()) < kTextLimitPx) {
        const QPoint at(PixelRound(cursor_.x()), PixelRound(cursor_.y()));
        const QPoint baseline(at.x(), at.y() + qRound(metrics_->ascent()));
        if (!PutGlyphs(chars_, baseline)) {
            UsePen(textColor_);
            if (!DrawGlyphs(chars_, at)) {
                const QString text = QString::fromUcs4(chars_.data(), qsizetype(chars_.size()));
                painter_.drawText(baseline, text);
            }
        }
        const QRect box(at,
                        QSize(int(std::ceil(advance)), int(std::ceil(metrics_->lineSpacing()))));
        MarkDirty(box.adjusted(-2, -2, 2, 2));
    }
    if (endLine)
        cursor_ = {lineStartX_, cursor_.y() + metrics_->lineSpacing()};
    else
        cursor_.rx() += advance;
}

}  // namespace ov
