// A canvas that passes every call on and keeps the calls since the last Clear to play again.
#pragma once

#include <functional>
#include <vector>

#include "render/canvas.h"

namespace ov {

// Sits in front of another canvas. Play() repeats on a second surface what the first one
// shows: the settings, the last Clear and every call after it, paint-overs included.
class CanvasTape : public Canvas {
  public:
    explicit CanvasTape(Canvas& through) : through_(through) {}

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
    void SetTextColor(Rgb c) override;
    Rgb TextColor() const override { return through_.TextColor(); }
    void WriteText(std::string_view utf8, bool endLine) override;

    void Play(Canvas& to) const;
    std::size_t Size() const { return calls_.size(); }

  private:
    void Keep(std::function<void(Canvas&)> call) { calls_.push_back(std::move(call)); }

    Canvas& through_;
    std::vector<std::function<void(Canvas&)>> calls_;
    // What a Clear carries over. A text written after a Clear with no SetCursor of its own
    // starts at the last SetCursor; the drawing always sets the cursor first.
    Viewport view_;
    int lineWidth_ = 1;
    double fontSize_ = 0;
    bool fontSet_ = false;
    Vec2 cursor_;
};

}  // namespace ov
