// Slot resolution by the kinds of a step code, and the finite-result guard.
#include "engine/step_records.h"

#include <cmath>

#include "model/step_table.h"

namespace ov {

namespace {

// Entry 0 exists, so an empty slot reads and writes it as the other families do; only an index
// past either end of the table is refused.
template <class T>
T* Entry(std::vector<T>& table, i16 index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[index];
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

StepRecords::StepRecords(Figure& fig, int step) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepInfo& info = InfoOf(fig.StepOps[step]);
    bool complete = true;
    auto resolve = [&](char kind, i16 index, auto& number, auto& point, auto& line, auto& circle,
                       int slot) {
        bool found = false;
        switch (kind) {
            case 'N':
                found = (number[slot] = Entry(fig.Numbers, index)) != nullptr;
                break;
            case 'P':
                found = (point[slot] = Entry(fig.Points, index)) != nullptr;
                break;
            case 'L':
                found = (line[slot] = Entry(fig.Lines, index)) != nullptr;
                break;
            case 'C':
                found = (circle[slot] = Entry(fig.Circles, index)) != nullptr;
                break;
            default:
                break;
        }
        complete = complete && found;
    };
    for (int i = 0; i < static_cast<int>(info.inputs.size()) && i < kSlots; ++i)
        resolve(info.inputs[i], fig.StepInputs[step][i + 1].index, inNumber_, inPoint_, inLine_,
                inCircle_, i + 1);
    for (int i = 0; i < static_cast<int>(info.outputs.size()) && i < kSlots; ++i)
        resolve(info.outputs[i], fig.StepOutputs[step][i + 1].index, outNumber_, outPoint_,
                outLine_, outCircle_, i + 1);
    complete_ = complete;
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

void StepRecords::MendOutputs() {
    for (int s = 1; s <= kSlots; ++s) {
        const Saved& k = saved_[s];
        if (NumberRec* n = outNumber_[s]; n && !std::isfinite(n->value)) {
            n->value = k.value;
            n->chk = kFalse;
        }
        if (PointRec* p = outPoint_[s]; p && !(std::isfinite(p->x) && std::isfinite(p->y))) {
            p->x = k.a.x;
            p->y = k.a.y;
            p->chk = kFalse;
        }
        if (LineRec* l = outLine_[s]; l && !(Finite(l->p1) && Finite(l->p2) && Finite(l->dir))) {
            l->p1 = k.a;
            l->p2 = k.b;
            l->dir = k.c;
            l->chk = kFalse;
        }
        if (CircleRec* c = outCircle_[s]; c && !(Finite(c->center) && std::isfinite(c->radius))) {
            c->center = k.a;
            c->radius = k.value;
            c->chk = kFalse;
        }
    }
}

}  // namespace ov
