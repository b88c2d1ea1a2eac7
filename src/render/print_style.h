// The print style of a picture: white paper, every colour readable on it.
#pragma once

#include <array>
#include <utility>

#include "render/canvas.h"
#include "render/figure_drawing.h"

namespace ov {

inline constexpr Rgb kPaper{255, 255, 255};

// The colour each classic palette entry prints in, entry by entry. The background entry
// becomes the paper; white and the light colours are darkened so that each keeps a contrast of
// at least 3 : 1 against the paper.
extern const std::array<Rgb, kPaletteEntries> kPrintPalette;

// The print colour of c: a palette colour through kPrintPalette, any other colour unchanged.
Rgb PrintColor(Rgb c);

// WCAG relative luminance and contrast ratio (1 to 21) of two colours.
double RelativeLuminance(Rgb c);
double ContrastRatio(Rgb a, Rgb b);

// Sits in front of another canvas and passes every call on with its colour printed. The
// colours it is asked for stay the classic ones (TextColor() gives them back), so code that
// saves and restores a colour does not map it twice.
class PrintStyleCanvas : public Canvas {
  public:
    explicit PrintStyleCanvas(Canvas& through) : through_(through) {}

    void SetViewport(const Viewport& view) override { through_.SetViewport(view); }
    void SetLineWidth(int pixels) override { through_.SetLineWidth(pixels); }
    void SetFontSize(double points) override { through_.SetFontSize(points); }

    void Clear(Rgb background) override { through_.Clear(PrintColor(background)); }
    void Line(Vec2 a, Vec2 b, Rgb c) override { through_.Line(a, b, PrintColor(c)); }
    void Rect(Vec2 a, Vec2 b, Rgb c) override { through_.Rect(a, b, PrintColor(c)); }
    void FillRect(Vec2 a, Vec2 b, Rgb c) override { through_.FillRect(a, b, PrintColor(c)); }
    void Circle(Vec2 centre, double radius, Rgb c) override {
        through_.Circle(centre, radius, PrintColor(c));
    }
    void Pixel(Vec2 p, Rgb c) override { through_.Pixel(p, PrintColor(c)); }

    void SetCursor(Vec2 p) override { through_.SetCursor(p); }
    void SetTextColor(Rgb c) override {
        textColor_ = c;
        through_.SetTextColor(PrintColor(c));
    }
    Rgb TextColor() const override { return textColor_; }
    void WriteText(std::string_view utf8, bool endLine) override {
        through_.WriteText(utf8, endLine);
    }

    int HeldTraces(i16 kind, std::uint64_t generation) override {
        return through_.HeldTraces(kind, generation);
    }
    void BeginTraces(i16 kind, std::uint64_t generation, int from, int count) override {
        through_.BeginTraces(kind, generation, from, count);
    }
    void EndTraces() override { through_.EndTraces(); }
    void ShowTraces() override { through_.ShowTraces(); }

  private:
    Canvas& through_;
    Rgb textColor_;
};

}  // namespace ov
