// The one way tests, benchmarks and the example files build a figure in code: objects
// appended after the last of their kind or placed at an index, and steps with their slots.
#pragma once

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "model/figure.h"

namespace ov::testing {

constexpr ObjRef Num(int i) {
    return {KindNumber, static_cast<i16>(i)};
}
constexpr ObjRef Pt(int i) {
    return {KindPoint, static_cast<i16>(i)};
}
constexpr ObjRef Ln(int i) {
    return {KindLine, static_cast<i16>(i)};
}
constexpr ObjRef Cir(int i) {
    return {KindCircle, static_cast<i16>(i)};
}

// A reset figure with nothing in it.
inline Figure EmptyFigure(int capacity = kDefaultCapacity) {
    Figure fig;
    ResetFigure(fig, capacity);
    return fig;
}

// A line record from p1 to p2 with the unit direction the line steps give it (none when the
// ends coincide).
inline LineRec LineThrough(Vec2 p1, Vec2 p2, i16 lineKind = LineFull, i16 chk = kTrue) {
    LineRec l;
    l.p1 = p1;
    l.p2 = p2;
    l.lineKind = lineKind;
    l.chk = chk;
    const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (len > 0) l.dir = {(p2.x - p1.x) / len, (p2.y - p1.y) / len};
    return l;
}

// One step as a description lists it.
struct StepSpec {
    std::string_view code;
    std::vector<ObjRef> inputs{};
    std::vector<ObjRef> outputs{};
};

// Builds into a figure that is reset already (EmptyFigure, or the program's own after its
// start). The Set functions place an object at an index and leave the counts alone, for tests
// that run one step on objects they name by index; they set the geometry and chk only, so a
// record keeps its colour, name and marks. Everything else appends.
class FigureBuilder {
  public:
    explicit FigureBuilder(Figure& fig) : fig_(fig) {}

    NumberRec& SetNumber(int i, double value, i16 chk = kTrue) {
        NumberRec& n = fig_.Numbers[i];
        n.value = value;
        n.chk = chk;
        return n;
    }
    PointRec& SetPoint(int i, double x, double y, i16 chk = kTrue) {
        PointRec& p = fig_.Points[i];
        p.x = x;
        p.y = y;
        p.chk = chk;
        return p;
    }
    LineRec& SetLine(int i, Vec2 p1, Vec2 p2, i16 chk = kTrue) {
        LineRec& l = fig_.Lines[i];
        const LineRec through = LineThrough(p1, p2, l.lineKind, chk);
        l.p1 = through.p1;
        l.p2 = through.p2;
        l.dir = through.dir;
        l.chk = chk;
        return l;
    }
    CircleRec& SetCircle(int i, Vec2 centre, double radius, i16 chk = kTrue) {
        CircleRec& c = fig_.Circles[i];
        c.center = centre;
        c.radius = radius;
        c.chk = chk;
        return c;
    }
    // Writes step k as the last step: its code and its slots from slot 1 on, the slots
    // beyond the given references emptied.
    void SetStep(std::string_view code, std::span<const ObjRef> inputs,
                 std::span<const ObjRef> outputs, int k = 1) {
        WriteStep(k, code, inputs, outputs);
        fig_.StepCount = static_cast<i16>(k);
    }
    void SetStep(std::string_view code, std::initializer_list<ObjRef> inputs,
                 std::initializer_list<ObjRef> outputs, int k = 1) {
        SetStep(code, Span(inputs), Span(outputs), k);
    }

    ObjRef Number(double value, i16 chk = kTrue) {
        const ObjRef r = Next(KindNumber);
        SetNumber(r.index, value, chk);
        return r;
    }
    // A point that stays where it is put, and one the teacher can drag.
    ObjRef Point(double x, double y, i16 chk = kTrue) {
        const ObjRef r = Next(KindPoint);
        SetPoint(r.index, x, y, chk);
        return r;
    }
    ObjRef FreePoint(double x, double y) {
        const ObjRef r = Point(x, y);
        fig_.Points[r.index].attr2 = 1;
        return r;
    }
    // A "PBND" step and its movable point on the line or circle carrier.
    ObjRef BoundPoint(ObjRef carrier, double param) {
        const ObjRef r = Next(KindPoint);
        PointRec& p = fig_.Points[r.index];
        p.attr2 = 1;
        p.bindKind = carrier.kind;
        p.bindIndex = carrier.index;
        p.param = param;
        Step("PBND", {}, {r});
        return r;
    }
    // A line or circle no step produces, as a file may store it.
    ObjRef Line(Vec2 p1, Vec2 p2, i16 lineKind = LineFull, i16 chk = kTrue) {
        return Add(LineThrough(p1, p2, lineKind, chk));
    }
    ObjRef Circle(Vec2 centre, double radius, i16 chk = kTrue) {
        const ObjRef r = Next(KindCircle);
        SetCircle(r.index, centre, radius, chk);
        return r;
    }
    // Outputs for a later step to fill: empty records, a line of a kind, a formula's number.
    ObjRef Out(i16 kind) { return Next(kind); }
    ObjRef OutLine(i16 lineKind) {
        const ObjRef r = Next(KindLine);
        fig_.Lines[r.index].lineKind = lineKind;
        return r;
    }
    ObjRef Formula(std::string_view text) {
        const ObjRef r = Next(KindNumber);
        fig_.Numbers[r.index].formula.Set(text);
        return r;
    }

    // Records as given, in the order given.
    ObjRef Add(const NumberRec& n) { return Put(KindNumber, fig_.Numbers, n); }
    ObjRef Add(const PointRec& p) { return Put(KindPoint, fig_.Points, p); }
    ObjRef Add(const LineRec& l) { return Put(KindLine, fig_.Lines, l); }
    ObjRef Add(const CircleRec& c) { return Put(KindCircle, fig_.Circles, c); }
    void Numbers(std::initializer_list<NumberRec> list) { AddAll(list); }
    void Points(std::initializer_list<PointRec> list) { AddAll(list); }
    void Lines(std::initializer_list<LineRec> list) { AddAll(list); }
    void Circles(std::initializer_list<CircleRec> list) { AddAll(list); }

    // Appends a step; returns its number.
    int Step(std::string_view code, std::span<const ObjRef> inputs,
             std::span<const ObjRef> outputs) {
        const int k = fig_.StepCount + 1;
        WriteStep(k, code, inputs, outputs);
        fig_.StepCount = static_cast<i16>(k);
        return k;
    }
    int Step(std::string_view code, std::initializer_list<ObjRef> inputs,
             std::initializer_list<ObjRef> outputs) {
        return Step(code, Span(inputs), Span(outputs));
    }
    void Steps(std::initializer_list<StepSpec> steps) {
        for (const StepSpec& s : steps)
            Step(s.code, s.inputs, s.outputs);
    }

  private:
    static std::span<const ObjRef> Span(std::initializer_list<ObjRef> refs) {
        return {refs.begin(), refs.size()};
    }
    void WriteStep(int k, std::string_view code, std::span<const ObjRef> inputs,
                   std::span<const ObjRef> outputs) {
        SetStepCode(fig_, k, code);
        fig_.StepInputs[k] = {};
        fig_.StepOutputs[k] = {};
        for (std::size_t i = 0; i < inputs.size() && i < kSlots; ++i)
            fig_.StepInputs[k][i + 1] = inputs[i];
        for (std::size_t i = 0; i < outputs.size() && i < kSlots; ++i)
            fig_.StepOutputs[k][i + 1] = outputs[i];
    }
    ObjRef Next(i16 kind) { return {kind, ++fig_.Counts[kind]}; }
    template <class Rec>
    ObjRef Put(i16 kind, std::vector<Rec>& table, const Rec& rec) {
        const ObjRef r = Next(kind);
        table[r.index] = rec;
        return r;
    }
    template <class Rec>
    void AddAll(std::initializer_list<Rec> list) {
        for (const Rec& rec : list)
            Add(rec);
    }

    Figure& fig_;
};

}  // namespace ov::testing
