// Tracing objects into the locus stores and painting the stores.
#include "render/locus.h"

#include <algorithm>

namespace ov {

namespace {

// Stores a copy in entry ++count; the table grows by kLocusGrowth entries when the entry
// does not exist yet. The vector's own capacity grows geometrically, so a copy stays a copy.
template <class Rec>
void StoreCopy(std::vector<Rec>& store, i16& count, Rec copy) {
    if (count >= kLocusCountLimit) return;
    ++count;
    if (static_cast<std::size_t>(count) >= store.size()) store.resize(store.size() + kLocusGrowth);
    copy.color = copy.locusColor;
    store[count] = copy;
}

template <class Rec>
void TraceRecord(const Rec& rec, std::vector<Rec>& store, i16& count, Figure& fig, ObjRef ref,
                 DrawTarget t) {
    if (rec.chk == 2) return;
    const bool on = t.settings.LocusSW != 0;
    const TracingScope tracing(t.canvas);
    DrawObject(fig, ref, on ? StyleLocusColor : StyleErase, t);
    if (!on || rec.locusColor == 0) return;
    StoreCopy(store, count, rec);
}

template <class Rec>
int StoredCount(const Figure& fig, const std::vector<Rec>& store, i16 kind) {
    return std::clamp<int>(fig.LocusCount[kind], 0, static_cast<int>(store.size()) - 1);
}

}  // namespace

void TraceObject(Figure& fig, ObjRef ref, DrawTarget t) {
    if (!RefInTable(fig, ref)) return;
    switch (ref.kind) {
        case KindPoint:
            TraceRecord(fig.Points[ref.index], fig.PointLoci, fig.LocusCount[KindPoint], fig, ref,
                        t);
            break;
        case KindLine:
            TraceRecord(fig.Lines[ref.index], fig.LineLoci, fig.LocusCount[KindLine], fig, ref, t);
            break;
        case KindCircle:
            TraceRecord(fig.Circles[ref.index], fig.CircleLoci, fig.LocusCount[KindCircle], fig,
                        ref, t);
            break;
        default:
            break;
    }
}

namespace {

// Draws copies from+1..count of one store, through the surface's own picture of them when it
// keeps one; false when it keeps none.
template <class Rec>
bool DrawStored(const Figure& fig, const std::vector<Rec>& store, i16 kind, DrawTarget t,
                void (*draw)(const Rec&, DrawTarget)) {
    const int count = StoredCount(fig, store, kind);
    int from = t.canvas.HeldTraces(kind, fig.LociGeneration);
    const bool held = from >= 0;
    if (!held || from > count) from = 0;
    if (held) t.canvas.BeginTraces(kind, fig.LociGeneration, from, count);
    for (int i = from + 1; i <= count; ++i)
        draw(store[i], t);
    if (held) t.canvas.EndTraces();
    return held;
}

}  // namespace

void DrawLoci(const Figure& fig, DrawTarget t) {
    const TracingScope tracing(t.canvas);
    bool held = DrawStored(fig, fig.PointLoci, KindPoint, t, DrawPoint);
    held = DrawStored(fig, fig.LineLoci, KindLine, t, DrawLine) || held;
    held = DrawStored(fig, fig.CircleLoci, KindCircle, t, DrawCircle) || held;
    if (held) t.canvas.ShowTraces();
}

void DrawTrailPoints(const Figure& fig, DrawTarget t) {
    const TracingScope tracing(t.canvas);
    const int n = TableCount(fig, KindPoint);
    for (int i = 1; i <= n; ++i)
        if (fig.Points[i].attr1 >= MarkTrailFirst)
            DrawObject(fig, {KindPoint, static_cast<i16>(i)}, StyleLocusColor, t);
}

int LocusLastEntry(const Figure& fig, i16 kind) {
    switch (kind) {
        case KindPoint:
            return static_cast<int>(fig.PointLoci.size()) - 1;
        case KindLine:
            return static_cast<int>(fig.LineLoci.size()) - 1;
        case KindCircle:
            return static_cast<int>(fig.CircleLoci.size()) - 1;
        default:
            return 0;
    }
}

}  // namespace ov
