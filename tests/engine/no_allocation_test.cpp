// The recompute cycle and the chk analysis run on every mouse move and must not touch the
// heap. This file replaces the global allocation functions of the test program with ones that
// count and forward to malloc; AddressSanitizer brings its own, so there the test is left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/recompute.h"
#include "engine/validity.h"
#include "sample_figures.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVANTA_ASAN 1
#endif

#ifndef ORVANTA_ASAN

namespace {
// Only ever compared before and after a call inside the test; the program has one thread.
long allocations = 0;

void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    void* p = nullptr;
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, a, size == 0 ? 1 : size) == 0) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace ov {
namespace {

// Counts alerts without storing them: recording one would allocate.
class CountingAlerts : public Alerts {
  public:
    void Beep() override { ++count; }
    void Message(std::string_view) override { ++count; }
    int count = 0;
};

template <class F>
long AllocationsDuring(F&& f) {
    const long before = allocations;
    f();
    return allocations - before;
}

TEST(NoAllocation, TheCounterSeesAllocations) {
    // The pointer escapes, so the pair cannot be elided.
    int* volatile p = nullptr;
    EXPECT_GE(AllocationsDuring([&] { p = new int(1); }), 1);
    delete p;
}

// A figure with every family of steps, intersections, formulas and two bound points.
TEST(NoAllocation, RecomputeCycleAndSetOVchkAllocateNothing) {
    Figure fig;
    testing::BuildLargestFigure(fig);
    CountingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    ASSERT_EQ(alerts.count, 0);
    // Every step produced its outputs, so none of them took a short way out.
    for (int k = 1; k <= fig.StepCount; ++k)
        for (int slot = 1; slot <= kSlots && !fig.StepOutputs[k][slot].Empty(); ++slot)
            ASSERT_NE(GetObjChk(fig, fig.StepOutputs[k][slot]), 0) << "step " << k;

    EXPECT_EQ(AllocationsDuring([&] { RecomputeCycle(fig, alerts); }), 0);
    EXPECT_EQ(AllocationsDuring([&] { SetOVchk(fig, ObjRef{KindPoint, 1}, alerts); }), 0);
    EXPECT_EQ(AllocationsDuring([&] { RecomputeCycle(fig, alerts); }), 0);
    EXPECT_EQ(AllocationsDuring([&] { SetOVchk(fig, alerts); }), 0);
    EXPECT_EQ(alerts.count, 0);
}

}  // namespace
}  // namespace ov

#endif  // ORVANTA_ASAN
