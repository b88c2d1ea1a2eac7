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
    DrawObject(fig, ref, on ? StyleLocusColor : StyleErase, t);
    if (!on || rec.locusColor == 0) return;
    StoreCopy(store, count, rec);
}

template <class Rec>
bool InTable(const std::vector<Rec>& table, i16 index) {
    return index >= 1 && static_cast<std::size_t>(index) < table.size();
}

template <class Rec>
int StoredCount(const Figure& fig, const std::vector<Rec>& store, i16 kind) {
    return std::clamp<int>(fig.LocusCount[kind], 0, static_cast<int>(store.size()) - 1);
}

}  // namespace

void TraceObject(Figure& fig, ObjRef ref, DrawTarget t) {
    switch (ref.kind) {
        case KindPoint:
            if (InTable(fig.Points, ref.index))
                TraceRecord(fig.Points[ref.index], fig.PointLoci, fig.LocusCount[KindPoint], fig,
                            ref, t);
            break;
        case KindLine:
            if (InTable(fig.Lines, ref.index))
                TraceRecord(fig.Lines[ref.index], fig.LineLoci, fig.LocusCount[KindLine], fig, ref,
                            t);
            break;
        case KindCircle:
            if (InTable(fig.Circles, ref.index))
                TraceRecord(fig.Circles[ref.index], fig.CircleLoci, fig.LocusCount[KindCircle], fig,
                            ref, t);
            break;
        default:
            break;
    }
}

void DrawLoci(const Figure& fig, DrawTarget t) {
    for (int i = 1; i <= StoredCount(fig, fig.PointLoci, KindPoint); ++i)
        DrawPoint(fig.PointLoci[i], t);
    for (int i = 1; i <= StoredCount(fig, fig.LineLoci, KindLine); ++i)
        DrawLine(fig.LineLoci[i], t);
    for (int i = 1; i <= StoredCount(fig, fig.CircleLoci, KindCircle); ++i)
        DrawCircle(fig.CircleLoci[i], t);
}

void DrawTrailPoints(const Figure& fig, DrawTarget t) {
    const int n =
        std::clamp<int>(fig.Counts[KindPoint], 0, static_cast<int>(fig.Points.size()) - 1);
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
