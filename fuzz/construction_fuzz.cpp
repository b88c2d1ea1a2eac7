// libFuzzer target: any bytes as a construction file, then everything a load does with it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/recompute.h"
#include "engine/validity.h"
#include "io/construction_reader.h"
#include "model/settings.h"
#include "render/captions.h"
#include "render/full_redraw.h"
#include "render/value_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov;
    Figure fig;
    ResetFigure(fig, kDefaultCapacity);
    RecordingAlerts alerts;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ReadConstructionBytes(fig, bytes, alerts, "fuzz.ovw").Ok()) return 0;
    NameMeasuredObjects(fig);
    RecomputeForRedraw(fig, alerts);
    // A drag step on every movable point, as the window would run it.
    for (int j = 1; j <= fig.Counts[KindPoint]; ++j) {
        if (fig.Points[j].attr2 == 0) continue;
        SetOVchk(fig, {KindPoint, static_cast<i16>(j)}, alerts);
        SavePrevTables(fig);
        RecomputeCycle(fig, alerts);
    }
    Settings settings;
    settings.MeasureDigits = 5;
    (void)ValuePanelLines(fig, settings);
    return 0;
}
