// The browser's drawing surface: the core's calls as pixel operations for a 2D canvas.
#pragma once

#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/clip.h"

namespace ov::web {

// Operation codes of the lists the page paints; each operation is kOpSize numbers:
// code, colour (0xRRGGBB), line width, font size, then four arguments.
enum WebOp { OpLine = 1, OpRect, OpFillRect, OpCircle, OpPixel, OpCursor, OpText };
constexpr int kOpSize = 8;

// Browser canvases antialias, so a shape drawn again in the background colour leaves a
// ghost instead of erasing. This surface therefore keeps two lists: the traces (calls between
// SetTracing(true) and (false) that are not erasures), which the page adds to a kept layer,
// and the frame, which the page repaints whole over that layer after every event. Calls in
// the background colour are left out; a full redraw (Clear) starts the kept layer afresh.
class WebCanvas : public Canvas {
  public:
    void SetViewport(const Viewport& view) override;
    void SetLineWidth(int pixels) override;
    void SetFontSize(double points) override { fontSize_ = points; }

    void Clear(Rgb background) override;
    void Line(Vec2 a, Vec2 b, Rgb c) override;
    void Rect(Vec2 a, Vec2 b, Rgb c) override { DrawRect(a, b, c, OpRect); }
    void FillRect(Vec2 a, Vec2 b, Rgb c) override { DrawRect(a, b, c, OpFillRect); }
    void Circle(Vec2 centre, double radius, Rgb c) override;
    void Pixel(Vec2 p, Rgb c) override;
    void SetCursor(Vec2 p) override;
    void SetTextColor(Rgb c) override { textColor_ = c; }
    Rgb TextColor() const override { return textColor_; }
    void WriteText(std::string_view utf8, bool endLine) override;
    void SetTracing(bool on) override { tracing_ += on ? 1 : -1; }

    // Starts the frame list afresh; the figure is then drawn into it.
    void BeginFrame();
    // The page has painted both lists: the traces are on its kept layer now.
    void Painted();

    const Viewport& View() const { return view_; }
    std::vector<double> frame;
    std::vector<double> traces;
    std::vector<std::string> texts;  // of both lists, by index
    bool tracesReset = true;         // the kept layer is to be emptied before traces

  private:
    void Add(WebOp op, Rgb c, double a0, double a1, double a2 = 0, double a3 = 0);
    void DrawRect(Vec2 a, Vec2 b, Rgb c, WebOp op);
    bool Skipped(Rgb c, WebOp op) const;

    Viewport view_;
    ClipRect clip_;
    int lineWidth_ = 1;
    double fontSize_ = 9;
    Rgb textColor_;
    int tracing_ = 0;
};

}  // namespace ov::web
