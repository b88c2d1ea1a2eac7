// The canvas tape.
#include "render/canvas_tape.h"

#include <string>

namespace ov {

void CanvasTape::SetViewport(const Viewport& view) {
    view_ = view;
    through_.SetViewport(view);
    // Each setter updates the kept state, forwards to through_, and records a by-value copy of its
    // argument for replay.
    Keep([view](Canvas& c) { c.SetViewport(view); });
}

void CanvasTape::SetLineWidth(int pixels) {
    lineWidth_ = pixels;
    through_.SetLineWidth(pixels);
    Keep([pixels](Canvas& c) { c.SetLineWidth(pixels); });
}

void CanvasTape::SetFontSize(double points) {
    fontSize_ = points;
    fontSet_ = true;
    through_.SetFontSize(points);
    Keep([points](Canvas& c) { c.SetFontSize(points); });
}

// Clears the tape, then records a prologue that restores the current viewport, line width, text
// colour and cursor before the Clear itself. A Play onto a fresh surface therefore starts from the
// same state.
void CanvasTape::Clear(Rgb background) {
    through_.Clear(background);
    // Nothing before the Clear shows any more; only the settings matter.
    calls_.clear();
    const Viewport view = view_;
    const int width = lineWidth_;
    // The text colour is not kept here; it is read back from through_.
    const Rgb text = through_.TextColor();
    const Vec2 cursor = cursor_;
    Keep([view, width, text, cursor](Canvas& c) {
        c.SetViewport(view);
        c.SetLineWidth(width);
        c.SetTextColor(text);
        c.SetCursor(cursor);
    });
    // The font size is replayed only after some SetFontSize, so an unset fontSize_ of 0 never
    // reaches the target.
    if (fontSet_) {
        const double points = fontSize_;
        Keep([points](Canvas& c) { c.SetFontSize(points); });
    }
    Keep([background](Canvas& c) { c.Clear(background); });
}

void CanvasTape::Line(Vec2 a, Vec2 b, Rgb col) {
    through_.Line(a, b, col);
    Keep([a, b, col](Canvas& c) { c.Line(a, b, col); });
}

void CanvasTape::Rect(Vec2 a, Vec2 b, Rgb col) {
    through_.Rect(a, b, col);
    Keep([a, b, col](Canvas& c) { c.Rect(a, b, col); });
}

void CanvasTape::FillRect(Vec2 a, Vec2 b, Rgb col) {
    through_.FillRect(a, b, col);
    Keep([a, b, col](Canvas& c) { c.FillRect(a, b, col); });
}

void CanvasTape::Circle(Vec2 centre, double radius, Rgb col) {
    through_.Circle(centre, radius, col);
    Keep([centre, radius, col](Canvas& c) { c.Circle(centre, radius, col); });
}

void CanvasTape::Pixel(Vec2 p, Rgb col) {
    through_.Pixel(p, col);
    Keep([p, col](Canvas& c) { c.Pixel(p, col); });
}

void CanvasTape::SetCursor(Vec2 p) {
    cursor_ = p;
    through_.SetCursor(p);
    Keep([p](Canvas& c) { c.SetCursor(p); });
}

void CanvasTape::SetTextColor(Rgb col) {
    through_.SetTextColor(col);
    Keep([col](Canvas& c) { c.SetTextColor(col); });
}

void CanvasTape::WriteText(std::string_view utf8, bool endLine) {
    through_.WriteText(utf8, endLine);
    // The text is copied into a std::string because the caller's view may not outlive this call.
    Keep([text = std::string(utf8), endLine](Canvas& c) { c.WriteText(text, endLine); });
}

// Replays in recording order.
void CanvasTape::Play(Canvas& to) const {
    for (const auto& call : calls_)
        call(to);
}

}  // namespace ov
