// Slot resolution by the kinds of a step code, and the finite-result guard.
#include "engine/step_records.h"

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
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[index];
}

// Points `slot` of the array of `kind` at entry `index` of its table; false when the kind is
// none of N, P, L, C or the index lies outside the table, leaving the slot as it was.
template <class NumberPtr, class PointPtr, class LinePtr, class CirclePtr>
bool Resolve(Figure& fig, char kind, i16 index, int slot, NumberPtr& number, PointPtr& point,
             LinePtr& line, CirclePtr& circle) {
    auto set = [&](auto& slots, auto* rec) {
        if (rec) slots[slot] = rec;
        return rec != nullptr;
    };
    switch (kind) {
        case 'N':
            return set(number, Entry(fig.Numbers, index));
        case 'P':
            return set(point, Entry(fig.Points, index));
        case 'L':
            return set(line, Entry(fig.Lines, index));
        case 'C':
            return set(circle, Entry(fig.Circles, index));
        default:
            return false;
    }
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

StepRecords::StepRecords(Figure& fig, int step) {
    inNumber_.fill(&kMissingNumber);
    inPoint_.fill(&kMissingPoint);
    inLine_.fill(&kMissingLine);
    inCircle_.fill(&kMissingCircle);
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepInfo& info = InfoOf(fig.StepOps[step]);
    bool inputs = true, outputs = true;
    for (int i = 0; i < static_cast<int>(info.inputs.size()) && i < kSlots; ++i)
        inputs = Resolve(fig, info.inputs[i], fig.StepInputs[step][i + 1].index, i + 1, inNumber_,
                         inPoint_, inLine_, inCircle_) &&
                 inputs;
    for (int i = 0; i < static_cast<int>(info.outputs.size()) && i < kSlots; ++i)
        outputs = Resolve(fig, info.outputs[i], fig.StepOutputs[step][i + 1].index, i + 1,
                          outNumber_, outPoint_, outLine_, outCircle_) &&
                  outputs;
    inputsComplete_ = inputs;
    outputsComplete_ = outputs;
}

void StepRecords::InvalidateOutputs() {
    for (int s = 1; s <= kSlots; ++s) {
        if (outNumber_[s]) outNumber_[s]->chk = kFalse;
        if (outPoint_[s]) outPoint_[s]->chk = kFalse;
        if (outLine_[s]) outLine_[s]->chk = kFalse;
        if (outCircle_[s]) outCircle_[s]->chk = kFalse;
    }
}

void StepRecords::SaveOutputs() {
    for (int s = 1; s <= kSlots; ++s) {
        Saved& k = saved_[s];
        if (outNumber_[s]) k.value = outNumber_[s]->value;
        if (outPoint_[s]) k.a = PosOf(*outPoint_[s]);
        if (outLine_[s]) k = {outLine_[s]->p1, outLine_[s]->p2, outLine_[s]->dir, 0};
        if (outCircle_[s]) k = {outCircle_[s]->center, {}, {}, outCircle_[s]->radius};
    }
}

bool StepRecords::OutputFinite(int s) const {
    if (const NumberRec* n = outNumber_[s]; n && !std::isfinite(n->value)) return false;
    if (const PointRec* p = outPoint_[s]; p && !Finite(PosOf(*p))) return false;
    if (const LineRec* l = outLine_[s]; l && !(Finite(l->p1) && Finite(l->p2) && Finite(l->dir)))
        return false;
    if (const CircleRec* c = outCircle_[s]; c && !(Finite(c->center) && std::isfinite(c->radius)))
        return false;
    return true;
}

void StepRecords::RestoreOutput(int s) {
    const Saved& k = saved_[s];
    if (NumberRec* n = outNumber_[s]) {
        n->value = k.value;
        n->chk = kFalse;
    }
    if (PointRec* p = outPoint_[s]) {
        p->x = k.a.x;
        p->y = k.a.y;
        p->chk = kFalse;
    }
    if (LineRec* l = outLine_[s]) {
        l->p1 = k.a;
        l->p2 = k.b;
        l->dir = k.c;
        l->chk = kFalse;
    }
    if (CircleRec* c = outCircle_[s]) {
        c->center = k.a;
        c->radius = k.value;
        c->chk = kFalse;
    }
}

bool StepRecords::MendOutputs() {
    bool mended = false;
    for (int s = 1; s <= kSlots; ++s) {
        if (OutputFinite(s)) continue;
        RestoreOutput(s);
        mended = true;
    }
    return mended;
}

void StepRecords::RestoreOutputs() {
    for (int s = 1; s <= kSlots; ++s)
        RestoreOutput(s);
}

}  // namespace ov
