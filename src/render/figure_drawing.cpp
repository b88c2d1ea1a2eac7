// The palette, the marks of points, the strokes of lines and the figure pass.
#include "render/figure_drawing.h"

#include <algorithm>
#include <cmath>

#include "render/clip.h"

namespace ov {

const std::array<Rgb, kPaletteEntries> kPalette{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

template <class Rec>
void WithColor(Rec rec, i16 style, DrawTarget t, void (*draw)(const Rec&, DrawTarget)) {
    if (style == StyleLocusColor)
        rec.color = rec.locusColor;
    else if (style == StyleErase)
        rec.color = 0;
    draw(rec, t);
}

}  // namespace

Rgb PaletteColor(i16 index, Alerts& alerts) {
    int entry = index == 0 ? kBackgroundEntry : index == kBackgroundEntry ? 0 : index;
    if (entry < 0 || entry >= kPaletteEntries) {
        alerts.Message(std::to_string(index));
        entry = 0;
    }
    return kPalette[entry];
}

void DrawPoint(const PointRec& p, DrawTarget t) {
    if (p.chk == 0) return;
    if (!(std::abs(p.x) <= kDrawLimit && std::abs(p.y) <= kDrawLimit)) return;  // NaN too
    const double dp = t.settings.dp;
    const double a = 5 * dp;
    const double x = p.x, y = p.y;
    Canvas& c = t.canvas;
    // The colour is looked up once per stroke, so a bad index is reported for each.
    auto color = [&] { return PaletteColor(p.color, t.alerts); };
    auto hBar = [&] { c.Line({x + a, y}, {x - a, y}, color()); };
    switch (p.attr1) {
        case MarkPixel:
            c.Pixel({x, y}, color());
            break;
        case MarkCross:
            c.Line({x + a, y + a}, {x - a, y - a}, color());
            c.Line({x + a, y - a}, {x - a, y + a}, color());
            break;
        case MarkCircle:
            c.Circle({x, y}, 4 * dp, color());
            break;
        case MarkSquare:
            c.Rect({x + a, y + a}, {x - a, y - a}, color());
            break;
        case MarkFilledSquare:
            c.FillRect({x + a, y + a}, {x - a, y - a}, color());
            break;
        case MarkTriangle:
            c.Line({x, y + a}, {x - a, y - a}, color());
            c.Line({x, y + a}, {x + a, y - a}, color());
            c.Line({x + a, y - a}, {x - a, y - a}, color());
            break;
        case MarkRings:
            c.Circle({x, y}, a / 2, color());
            c.Circle({x, y}, a, color());
            break;
        case MarkSmallRing:
            c.Circle({x, y}, a / 2, color());
            break;
        case MarkRingCross:
            c.Circle({x, y}, a, color());
            c.Line({x, y + a}, {x, y - a}, color());
            hBar();
            break;
        case MarkRingBar:
            c.Circle({x, y}, a, color());
            hBar();
            break;
        default:
            if (p.attr1 >= MarkTrailFirst && p.attr1 <= MarkTrailLast) {
                i16 k = p.color == 0 ? 1 : 0;
                if (k == p.attr1 - MarkTrailFirst) ++k;
                c.Pixel({x, y}, PaletteColor(k, t.alerts));
            }
            break;
    }
}

bool LineStroke(const LineRec& line, const Settings& settings, Vec2& from, Vec2& to) {
    // The largest magnitude, so that a line whose stored points lie far from the window in any
    // direction still gets a stroke that crosses it.
    const double l =
        std::max({std::abs(settings.MaxOfX), std::abs(settings.MaxOfY), std::abs(line.p1.x),
                  std::abs(line.p2.x), std::abs(line.p1.y), std::abs(line.p2.y)});
    const double e = 5 * l;
    const Vec2 d{e * line.dir.x, e * line.dir.y};
    switch (line.lineKind) {
        case LineFull:
            from = {line.p1.x - d.x, line.p1.y - d.y};
            to = {line.p1.x + d.x, line.p1.y + d.y};
            break;
        case LineSegment:
            from = line.p1;
            to = line.p2;
            break;
        case LineRayFromP1:
            from = line.p1;
            to = {line.p1.x + d.x, line.p1.y + d.y};
            break;
        case LineRayFromP2:
            from = line.p2;
            to = {line.p2.x - d.x, line.p2.y - d.y};
            break;
        default:
            return false;
    }
    return Finite(from) && Finite(to);
}

void DrawLine(const LineRec& line, DrawTarget t) {
    if (line.chk == 0) return;
    Vec2 from, to;
    if (!LineStroke(line, t.settings, from, to)) return;
    t.canvas.Line(from, to, PaletteColor(line.color, t.alerts));
}

void DrawCircle(const CircleRec& circle, DrawTarget t) {
    if (circle.chk == 0) return;
    // A negative radius draws nothing, and neither does anything that is not a number.
    if (!(circle.radius >= 0 && circle.radius <= kDrawLimit) || !Finite(circle.center)) return;
    t.canvas.Circle(circle.center, circle.radius, PaletteColor(circle.color, t.alerts));
}

void DrawObject(const Figure& fig, ObjRef ref, i16 style, DrawTarget t) {
    if (!RefInTable(fig, ref)) return;
    switch (ref.kind) {
        case KindPoint:
            WithColor(fig.Points[ref.index], style, t, DrawPoint);
            break;
        case KindLine:
            WithColor(fig.Lines[ref.index], style, t, DrawLine);
            break;
        case KindCircle:
            WithColor(fig.Circles[ref.index], style, t, DrawCircle);
            break;
        default:
            break;
    }
}

void DrawFigure(const Figure& fig, DrawTarget t) {
    for (int i = 1; i <= TableCount(fig, KindPoint); ++i) {
        const PointRec& p = fig.Points[i];
        if (p.attr1 >= MarkTrailFirst || p.color == 0) continue;
        DrawPoint(p, t);
    }
    for (int i = 1; i <= TableCount(fig, KindLine); ++i)
        if (fig.Lines[i].color != 0) DrawLine(fig.Lines[i], t);
    for (int i = 1; i <= TableCount(fig, KindCircle); ++i)
        if (fig.Circles[i].color != 0) DrawCircle(fig.Circles[i], t);
}

namespace {

// Room between a mark or curve and its name, in pixels.
constexpr double kNameGapPx = 8;

struct NameSpot {
    const Settings& settings;
    ClipRect view;  // the visible area, less a margin so that a name stays inside
    double dp;
    double font;  // one text line in world units
    // A rough width of the name, for names placed to the left of their spot.
    double Width(std::string_view name) const {
        return static_cast<double>(CharCount(name)) * font * 0.6;
    }
    bool Inside(Vec2 p) const {
        return p.x >= view.left && p.x <= view.right && p.y >= view.bottom && p.y <= view.top;
    }
};

void WriteName(std::string_view name, Vec2 topLeft, i16 color, bool erase, DrawTarget t) {
    if (name.empty() || color < 0 || color >= kPaletteEntries) return;
    t.canvas.SetTextColor(PaletteColor(erase ? i16{0} : color, t.alerts));
    t.canvas.SetCursor(topLeft);
    t.canvas.WriteText(name, false);
}

// The top left corner of a name set off from p in the unit direction u: above p when u
// points up, to the left of p when u points left.
Vec2 OffsetCorner(Vec2 p, Vec2 u, std::string_view name, const NameSpot& s) {
    Vec2 c{p.x + kNameGapPx * s.dp * u.x, p.y + kNameGapPx * s.dp * u.y};
    if (u.y >= 0) c.y += s.font;
    if (u.x < 0) c.x -= s.Width(name);
    return c;
}

}  // namespace

void DrawNames(const Figure& fig, DrawTarget t, bool erase) {
    const Settings& st = t.settings;
    const double margin = 3 * kNameGapPx * st.dp;
    const NameSpot s{
        st,
        {-st.MaxOfX + margin, -st.MaxOfY + margin, st.MaxOfX - margin, st.MaxOfY - margin},
        st.dp,
        st.FontSize * st.dp};
    const Rgb saved = t.canvas.TextColor();
    const auto& points = erase ? fig.PrevPoints : fig.Points;
    const auto& lines = erase ? fig.PrevLines : fig.Lines;
    const auto& circles = erase ? fig.PrevCircles : fig.Circles;
    for (int i = 1; i <= TableCount(fig, KindPoint); ++i) {
        const PointRec& p = points[i];
        if (p.chk == 0 || p.color == 0 || p.attr1 >= MarkTrailFirst || !s.Inside(PosOf(p)))
            continue;
        const std::string_view name = p.name.View();
        WriteName(name, OffsetCorner(PosOf(p), {0.7071, 0.7071}, name, s), p.color, erase, t);
    }
    for (int i = 1; i <= TableCount(fig, KindLine); ++i) {
        const LineRec& l = lines[i];
        Vec2 from, to;
        if (l.chk == 0 || l.color == 0 || !LineStroke(l, st, from, to)) continue;
        if (!ClipSegment(from, to, s.view)) continue;
        // A point a fifth of the way along the visible part, the name on the upper side.
        const Vec2 at{from.x + 0.2 * (to.x - from.x), from.y + 0.2 * (to.y - from.y)};
        Vec2 n{-l.dir.y, l.dir.x};
        if (n.x + n.y < 0) n = {-n.x, -n.y};
        const std::string_view name = l.name.View();
        WriteName(name, OffsetCorner(at, n, name, s), l.color, erase, t);
    }
    for (int i = 1; i <= TableCount(fig, KindCircle); ++i) {
        const CircleRec& c = circles[i];
        if (c.chk == 0 || c.color == 0 || !(c.radius >= 0 && c.radius <= kDrawLimit)) continue;
        // The first of four points on the outline that lies inside the view.
        for (Vec2 u : {Vec2{0.7071, 0.7071}, Vec2{-0.7071, 0.7071}, Vec2{0.7071, -0.7071},
                       Vec2{-0.7071, -0.7071}}) {
            const Vec2 at{c.center.x + c.radius * u.x, c.center.y + c.radius * u.y};
            if (!s.Inside(at)) continue;
            const std::string_view name = c.name.View();
            WriteName(name, OffsetCorner(at, u, name, s), c.color, erase, t);
            break;
        }
    }
    t.canvas.SetTextColor(saved);
}

}  // namespace ov
