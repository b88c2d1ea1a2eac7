// Slot resolution by the kinds of a step code, and the finite-result guard.
#include "engine/step_records.h"

#include <algorithm>
#include <cmath>

#include "model/step_table.h"

namespace ov {

namespace {

// Read in place of an input slot that names nothing in its table.
const NumberRec kMissingNumber{};
const PointRec kMissingPoint{};
const LineRec kMissingLine{};
const CircleRec kMissingCircle{};

// Entry 0 exists, so an empty slot reads and writes it; only an index past either end of the
// table is refused.
template <class T>
T* Entry(std::vector<T>& table, i16 index) {
    // For a table of 10 entries, indices 0 to 9 resolve; -1 and 10 give null.
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[index];
}

// The record of `kind` at `index`, or null when the kind is none of N, P, L, C or the index
// lies outside its table.
void* Record(Figure& fig, char kind, i16 index) {
    // A kind letter outside N, P, L and C resolves to null, so that slot counts as unresolved.
    switch (kind) {
        case 'N':
            return Entry(fig.Numbers, index);
        case 'P':
            return Entry(fig.Points, index);
        case 'L':
            return Entry(fig.Lines, index);
        case 'C':
            return Entry(fig.Circles, index);
        default:
            return nullptr;
    }
}

const void* Missing(char kind) {
    switch (kind) {
        case 'N':
            return &kMissingNumber;
        case 'P':
            return &kMissingPoint;
        case 'L':
            return &kMissingLine;
        default:
            return &kMissingCircle;
    }
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// A step number outside StepOps leaves every slot unset, outKinds_ empty and both flags false, so
// Complete() is false and the output loops do nothing. Slot s takes kind letter s-1 of the code,
// clipped to kSlots: inputs "PPN" make slots 1 to 3 a point, a point and a number.
StepRecords::StepRecords(Figure& fig, int step) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepInfo& info = InfoOf(fig.StepOps[step]);
    bool inputs = true, outputs = true;
    const int nIn = std::min<int>(static_cast<int>(info.inputs.size()), kSlots);
    for (int s = 1; s <= nIn; ++s) {
        const char kind = info.inputs[s - 1];
        const void* rec = Record(fig, kind, fig.StepInputs[step][s].index);
        inputs = inputs && rec != nullptr;
        in_[s] = rec ? rec : Missing(kind);
    }
    outKinds_ = info.outputs.substr(0, kSlots);
    for (int s = 1; s <= static_cast<int>(outKinds_.size()); ++s) {
        out_[s] = Record(fig, outKinds_[s - 1], fig.StepOutputs[step][s].index);
        outputs = outputs && out_[s] != nullptr;
    }
    inputsComplete_ = inputs;
    outputsComplete_ = outputs;
}

// Only chk changes; the geometry the outputs hold is kept.
void StepRecords::InvalidateOutputs() {
    for (int s = 1; s <= static_cast<int>(outKinds_.size()); ++s) {
        if (!out_[s]) continue;
        switch (outKinds_[s - 1]) {
            case 'N':
                OutNumber(s).chk = kFalse;
                break;
            case 'P':
                OutPoint(s).chk = kFalse;
                break;
            case 'L':
                OutLine(s).chk = kFalse;
                break;
            case 'C':
                OutCircle(s).chk = kFalse;
                break;
        }
    }
}

// Must run before the construction writes its outputs, since MendOutputs and RestoreOutputs put
// saved_ back. A point fills only ax and ay, a line the six coordinates with value 0, and a circle
// its centre in ax, ay and its radius in value.
void StepRecords::SaveOutputs() {
    for (int s = 1; s <= static_cast<int>(outKinds_.size()); ++s) {
        if (!out_[s]) continue;
        Saved& k = saved_[s];
        switch (outKinds_[s - 1]) {
            case 'N':
                k.value = OutNumber(s).value;
                break;
            case 'P':
                k.ax = OutPoint(s).x;
                k.ay = OutPoint(s).y;
                break;
            case 'L': {
                const LineRec& l = OutLine(s);
                k = {l.p1.x, l.p1.y, l.p2.x, l.p2.y, l.dir.x, l.dir.y, 0};
                break;
            }
            case 'C': {
                const CircleRec& c = OutCircle(s);
                k = {c.center.x, c.center.y, 0, 0, 0, 0, c.radius};
                break;
            }
        }
    }
}

// Called only for a resolved slot; a kind letter outside N, P, L and C counts as finite.
bool StepRecords::OutputFinite(int s) const {
    const void* rec = out_[s];
    switch (outKinds_[s - 1]) {
        case 'N':
            return std::isfinite(static_cast<const NumberRec*>(rec)->value);
        case 'P':
            return Finite(PosOf(*static_cast<const PointRec*>(rec)));
        case 'L': {
            const LineRec& l = *static_cast<const LineRec*>(rec);
            return Finite(l.p1) && Finite(l.p2) && Finite(l.dir);
        }
        case 'C': {
            const CircleRec& c = *static_cast<const CircleRec*>(rec);
            return Finite(c.center) && std::isfinite(c.radius);
        }
        default:
            return true;
    }
}

// Only the saved geometry and chk are written; any other field keeps what the construction wrote.
void StepRecords::RestoreOutput(int s) {
    const Saved& k = saved_[s];
    switch (outKinds_[s - 1]) {
        case 'N': {
            NumberRec& n = OutNumber(s);
            n.value = k.value;
            n.chk = kFalse;
            break;
        }
        case 'P': {
            PointRec& p = OutPoint(s);
            p.x = k.ax;
            p.y = k.ay;
            p.chk = kFalse;
            break;
        }
        case 'L': {
            LineRec& l = OutLine(s);
            l.p1 = {k.ax, k.ay};
            l.p2 = {k.bx, k.by};
            l.dir = {k.cx, k.cy};
            l.chk = kFalse;
            break;
        }
        case 'C': {
            CircleRec& c = OutCircle(s);
            c.center = {k.ax, k.ay};
            c.radius = k.value;
            c.chk = kFalse;
            break;
        }
    }
}

// Each slot is judged alone: with two point outputs where only the second overflows, the first
// stays as computed, the second is restored and undefined, and the result is true.
bool StepRecords::MendOutputs() {
    bool mended = false;
    for (int s = 1; s <= static_cast<int>(outKinds_.size()); ++s) {
        if (!out_[s] || OutputFinite(s)) continue;
        RestoreOutput(s);
        mended = true;
    }
    return mended;
}

// Unlike MendOutputs, finite outputs are restored too, so none of the step's results survives.
void StepRecords::RestoreOutputs() {
    for (int s = 1; s <= static_cast<int>(outKinds_.size()); ++s)
        if (out_[s]) RestoreOutput(s);
}

}  // namespace ov
