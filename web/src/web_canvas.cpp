// The browser's drawing surface.
#include "web_canvas.h"

#include <algorithm>
#include <cmath>

#include "render/figure_drawing.h"

namespace ov::web {

namespace {

constexpr double kClipMarginPx = 10;
constexpr double kPixelGuard = 1 << 20;     // far enough outside any screen
constexpr double kMaxCircleRadiusPx = 1e6;  // larger circles are straight at screen scale

double Packed(Rgb c) {
    return c.r * 65536.0 + c.g * 256.0 + c.b;
}

}  // namespace

void WebCanvas::SetViewport(const Viewport& view) {
    view_ = view;
    clip_ = ClipArea(view_, kClipMarginPx + lineWidth_);
    tracesReset = true;  // the kept traces were drawn through the old mapping
    traces.clear();
}

void WebCanvas::SetLineWidth(int pixels) {
    if (pixels != lineWidth_) {
        tracesReset = true;
        traces.clear();
    }
    lineWidth_ = pixels;
    clip_ = ClipArea(view_, kClipMarginPx + lineWidth_);
}

void WebCanvas::Clear(Rgb) {
    frame.clear();
    traces.clear();
    texts.clear();
    tracesReset = true;
}

void WebCanvas::BeginFrame() {
    frame.clear();
}

void WebCanvas::Painted() {
    traces.clear();
    texts.clear();
    tracesReset = false;
}

bool WebCanvas::Skipped(Rgb c, WebOp op) const {
    // Erasing is done by repainting; a filled rectangle in the frame still covers what is below.
    return c == kBackground && (tracing_ > 0 || op != OpFillRect);
}

void WebCanvas::Add(WebOp op, Rgb c, double a0, double a1, double a2, double a3) {
    std::vector<double>& list = tracing_ > 0 ? traces : frame;
    list.insert(list.end(), {static_cast<double>(op), Packed(c), static_cast<double>(lineWidth_),
                             fontSize_, a0, a1, a2, a3});
}

void WebCanvas::Line(Vec2 a, Vec2 b, Rgb c) {
    if (Skipped(c, OpLine) || !ClipSegment(a, b, clip_)) return;
    const PixelPos pa = view_.ToPixel(a), pb = view_.ToPixel(b);
    Add(OpLine, c, PixelRound(pa.c), PixelRound(pa.r), PixelRound(pb.c), PixelRound(pb.r));
}

void WebCanvas::DrawRect(Vec2 a, Vec2 b, Rgb c, WebOp op) {
    if (Skipped(c, op) || !std::isfinite(a.x + a.y + b.x + b.y)) return;
    auto inside = [this](Vec2 p) {
        return Vec2{std::clamp(p.x, clip_.left, clip_.right),
                    std::clamp(p.y, clip_.bottom, clip_.top)};
    };
    const PixelPos pa = view_.ToPixel(inside(a)), pb = view_.ToPixel(inside(b));
    const double left = std::min(PixelRound(pa.c), PixelRound(pb.c));
    const double top = std::min(PixelRound(pa.r), PixelRound(pb.r));
    const double right = std::max(PixelRound(pa.c), PixelRound(pb.c));
    const double bottom = std::max(PixelRound(pa.r), PixelRound(pb.r));
    Add(op, c, left, top, right - left + 1, bottom - top + 1);
}

void WebCanvas::Circle(Vec2 centre, double radius, Rgb c) {
    if (Skipped(c, OpCircle) || !CircleCrosses(centre, radius, clip_)) return;
    const double rx = radius * view_.widthPx / (2 * view_.maxX);
    if (!(rx <= kMaxCircleRadiusPx)) return;
    const PixelPos p = view_.ToPixel(centre);
    Add(OpCircle, c, PixelRound(p.c), PixelRound(p.r), PixelRound(rx));
}

void WebCanvas::Pixel(Vec2 p, Rgb c) {
    if (Skipped(c, OpPixel) || !std::isfinite(p.x + p.y)) return;
    if (p.x < clip_.left || p.x > clip_.right || p.y < clip_.bottom || p.y > clip_.top) return;
    const PixelPos at = view_.ToPixel(p);
    Add(OpPixel, c, PixelRound(at.c), PixelRound(at.r));
}

void WebCanvas::SetCursor(Vec2 p) {
    const PixelPos at = view_.ToPixel(p);
    // Both lists get it, so that text in either starts where the core put it.
    for (std::vector<double>* list : {&frame, &traces})
        list->insert(list->end(), {static_cast<double>(OpCursor), 0, 0, fontSize_,
                                   std::clamp(at.c, -kPixelGuard, kPixelGuard),
                                   std::clamp(at.r, -kPixelGuard, kPixelGuard), 0, 0});
}

void WebCanvas::WriteText(std::string_view utf8, bool endLine) {
    // An erased text still moves the cursor, so it stays in as an invisible advance.
    const bool erased = textColor_ == kBackground;
    texts.emplace_back(utf8);
    Add(OpText, textColor_, static_cast<double>(texts.size() - 1), endLine ? 1 : 0, erased ? 1 : 0);
}

}  // namespace ov::web
