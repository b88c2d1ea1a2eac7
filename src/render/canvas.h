// The drawing surface as the figure drawing sees it: world coordinates and RGB colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/figure.h"
#include "render/viewport.h"

namespace ov {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(Rgb a, Rgb b) = default;
};

// Every drawing call takes world coordinates and is mapped through the viewport that
// SetScreen computed; lines, outlines, marks and pixels use the current line width, text the
// current font size. Nothing is antialiased, so drawing a shape again in the background
// colour removes every pixel it set.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Installs the world coordinate system; the surface takes the viewport's pixel size.
    virtual void SetViewport(const Viewport& view) = 0;
    virtual void SetLineWidth(int pixels) = 0;
    virtual void SetFontSize(double points) = 0;

    virtual void Clear(Rgb background) = 0;
    virtual void Line(Vec2 a, Vec2 b, Rgb c) = 0;
    // Rectangles from two opposite corners.
    virtual void Rect(Vec2 a, Vec2 b, Rgb c) = 0;
    virtual void FillRect(Vec2 a, Vec2 b, Rgb c) = 0;
    virtual void Circle(Vec2 centre, double radius, Rgb c) = 0;
    virtual void Pixel(Vec2 p, Rgb c) = 0;

    // Text goes to a cursor, the top left corner of the next text. Writing with endLine
    // false leaves the cursor just after the text on the same line; with endLine true the
    // cursor moves to the x of the last SetCursor, one text line lower.
    virtual void SetCursor(Vec2 p) = 0;
    virtual void SetTextColor(Rgb c) = 0;
    virtual Rgb TextColor() const = 0;
    virtual void WriteText(std::string_view utf8, bool endLine) = 0;

    // A surface may keep the stored locus traces as a picture of its own, one for each kind,
    // so that a full redraw paints only the copies stored since it last painted them.
    // HeldTraces: how many copies of kind it holds for the stores of that generation, or -1
    // when it keeps none (then every copy is drawn as usual). Between BeginTraces and
    // EndTraces the drawing calls go to the kind's picture: copies from + 1 to count (from 0
    // starts it afresh); ShowTraces then paints the three pictures, points first.
    virtual int HeldTraces(i16 /*kind*/, std::uint64_t /*generation*/) { return -1; }
    virtual void BeginTraces(i16 /*kind*/, std::uint64_t /*generation*/, int /*from*/,
                             int /*count*/) {}
    virtual void EndTraces() {}
    virtual void ShowTraces() {}

    // Whether what is drawn now can be seen at all; when not, the frame sequences leave out
    // the drawing that changes nothing but pixels.
    virtual bool Shows() const { return true; }

    // Brackets the drawing of traces: old pictures repainted in their locus colour or erased,
    // the stored copies and the trail points. A surface that antialiases cannot erase by
    // repainting, so it keeps these calls on a layer of their own and draws the figure afresh.
    virtual void SetTracing(bool /*on*/) {}
};

// Marks the calls of its lifetime as traces.
class TracingScope {
  public:
    explicit TracingScope(Canvas& canvas) : canvas_(canvas) { canvas_.SetTracing(true); }
    ~TracingScope() { canvas_.SetTracing(false); }
    TracingScope(const TracingScope&) = delete;
    TracingScope& operator=(const TracingScope&) = delete;

  private:
    Canvas& canvas_;
};

// Keeps every call in order with its world coordinates; for tests and the headless dump.
class RecordingCanvas : public Canvas {
  public:
    enum class Op { Clear, Line, Rect, FillRect, Circle, Pixel, Text };
    struct Call {
        Op op = Op::Clear;
        Vec2 a;  // Line, Rect, FillRect: first point or corner; Circle: centre; Pixel, Text
        Vec2 b;  // second point or corner
        double radius = 0;
        Rgb color;
        int lineWidth = 1;
        std::string text;
        bool endLine = false;
    };

    void SetViewport(const Viewport& view) override { viewport = view; }
    void SetLineWidth(int pixels) override { lineWidth = pixels; }
    void SetFontSize(double points) override { fontSize = points; }

    void Clear(Rgb background) override;
    void Line(Vec2 a, Vec2 b, Rgb c) override { Add(Op::Line, a, b, 0, c); }
    void Rect(Vec2 a, Vec2 b, Rgb c) override { Add(Op::Rect, a, b, 0, c); }
    void FillRect(Vec2 a, Vec2 b, Rgb c) override { Add(Op::FillRect, a, b, 0, c); }
    void Circle(Vec2 centre, double radius, Rgb c) override {
        Add(Op::Circle, centre, {}, radius, c);
    }
    void Pixel(Vec2 p, Rgb c) override { Add(Op::Pixel, p, {}, 0, c); }

    void SetCursor(Vec2 p) override { cursor = lineStart = p; }
    void SetTextColor(Rgb c) override { textColor = c; }
    Rgb TextColor() const override { return textColor; }
    void WriteText(std::string_view utf8, bool endLine) override;

    // Calls since the last Clear, that Clear first.
    std::vector<Call> calls;
    int clears = 0;
    Viewport viewport;
    int lineWidth = 1;
    double fontSize = 9;
    Vec2 cursor;
    Vec2 lineStart;
    Rgb textColor;

  private:
    Call& Add(Op op, Vec2 a, Vec2 b, double radius, Rgb c);
};

}  // namespace ov
