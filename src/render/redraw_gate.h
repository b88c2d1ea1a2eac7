// A canvas in front of another that can hold back the drawing until the next full redraw: a
// picture that is kept only as it ends need not be painted before the last full redraw, which
// paints over all of it. The line width, font size and text colour always pass and the last
// mapping passes as the gate opens, so that the drawing after it is the same as if it had been
// open all along. A gate may also start with no surface behind it, held: a figure can then be
// loaded and acted on before its surface exists, which is attached before the gate opens.
#pragma once

#include <optional>

#include "render/canvas.h"

namespace ov {

class RedrawGate : public Canvas {
  public:
    explicit RedrawGate(Canvas& through) : through_(&through) {}
    // Held, with no surface until Attach.
    RedrawGate() : state_(State::Held) {}

    // Puts surface behind the gate, with the line width, font size and text colour set so far.
    void Attach(Canvas& surface) {
        through_ = &surface;
        if (lineWidth_) through_->SetLineWidth(*lineWidth_);
        if (fontSize_) through_->SetFontSize(*fontSize_);
        if (textColor_) through_->SetTextColor(*textColor_);
    }

    // Holds every drawing call back, a Clear too.
    void Hold() { state_ = State::Held; }
    // Holds the drawing back until the next Clear, which starts a full redraw and passes on
    // with everything after it.
    void OpenAtNextClear() { state_ = State::UntilClear; }
    bool IsOpen() const { return state_ == State::Open; }
    bool Shows() const override { return IsOpen(); }

    // The mapping that holds when the gate opens is the one that counts: the surface gets
    // only that one, so it sizes its picture once.
    void SetViewport(const Viewport& view) override {
        if (IsOpen()) {
            through_->SetViewport(view);
        } else {
            pending_ = view;
        }
    }
    void SetLineWidth(int pixels) override {
        if (through_) {
            through_->SetLineWidth(pixels);
        } else {
            lineWidth_ = pixels;
        }
    }
    void SetFontSize(double points) override {
        if (through_) {
            through_->SetFontSize(points);
        } else {
            fontSize_ = points;
        }
    }

    void Clear(Rgb background) override {
        if (state_ == State::UntilClear && through_) {
            state_ = State::Open;
            if (pending_) through_->SetViewport(*pending_);
            pending_.reset();
        }
        if (IsOpen()) through_->Clear(background);
    }
    void Line(Vec2 a, Vec2 b, Rgb c) override {
        if (IsOpen()) through_->Line(a, b, c);
    }
    void Rect(Vec2 a, Vec2 b, Rgb c) override {
        if (IsOpen()) through_->Rect(a, b, c);
    }
    void FillRect(Vec2 a, Vec2 b, Rgb c) override {
        if (IsOpen()) through_->FillRect(a, b, c);
    }
    void Circle(Vec2 centre, double radius, Rgb c) override {
        if (IsOpen()) through_->Circle(centre, radius, c);
    }
    void Pixel(Vec2 p, Rgb c) override {
        if (IsOpen()) through_->Pixel(p, c);
    }

    // A cursor is mapped through the viewport, which a held gate keeps back.
    void SetCursor(Vec2 p) override {
        if (IsOpen()) through_->SetCursor(p);
    }
    void SetTextColor(Rgb c) override {
        if (through_) {
            through_->SetTextColor(c);
        } else {
            textColor_ = c;
        }
    }
    // A surface starts with the colour a default Rgb is.
    Rgb TextColor() const override {
        return through_ ? through_->TextColor() : textColor_.value_or(Rgb{});
    }
    // Every text of a redraw starts at a cursor set for it after its clear.
    void WriteText(std::string_view utf8, bool endLine) override {
        if (IsOpen()) through_->WriteText(utf8, endLine);
    }

    // While closed the stored traces are drawn as usual, which here is not at all, and the
    // surface's own trace pictures stay as they were: the next full redraw adds what they lack.
    int HeldTraces(i16 kind, std::uint64_t generation) override {
        return IsOpen() ? through_->HeldTraces(kind, generation) : -1;
    }
    void BeginTraces(i16 kind, std::uint64_t generation, int from, int count) override {
        if (IsOpen()) through_->BeginTraces(kind, generation, from, count);
    }
    void EndTraces() override {
        if (IsOpen()) through_->EndTraces();
    }
    void ShowTraces() override {
        if (IsOpen()) through_->ShowTraces();
    }
    void SetTracing(bool on) override {
        if (IsOpen()) through_->SetTracing(on);
    }

  private:
    enum class State { Open, Held, UntilClear };
    Canvas* through_ = nullptr;
    State state_ = State::Open;
    std::optional<Viewport> pending_;
    // What a gate with no surface yet has been told.
    std::optional<int> lineWidth_;
    std::optional<double> fontSize_;
    std::optional<Rgb> textColor_;
};

}  // namespace ov
