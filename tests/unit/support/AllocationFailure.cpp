/*
 * Replaces the global allocation operators with ones that consult a schedule before calling
 * malloc; failAllocations arms the schedule and failNow uses it up.
 */
#include "support/AllocationFailure.h"

#include <cstdlib>

namespace {
// Unit tests run on one thread; the schedule is plain.
unsigned s_pending = 0;  // armed failures not yet thrown
unsigned s_fired = 0;
unsigned s_countdown = 0;
unsigned s_second = kNoSecondFailure;

bool failNow() {
    if (s_pending == 0) return false;
    if (s_countdown > 0) {
        --s_countdown;
        return false;
    }
    --s_pending;
    ++s_fired;
    // With first 2 and second 0, two allocations pass, the third throws and reloads the countdown
    // with 0, so the fourth throws too.
    s_countdown = s_second;
    return true;
}
}  // namespace

void failAllocations(unsigned first, unsigned second) {
    s_fired = 0;
    s_countdown = first;
    s_second = second;
    s_pending = second == kNoSecondFailure ? 1 : 2;
}

unsigned allocationFailuresFired() { return s_fired; }

void disarmAllocationFailures() {
    s_pending = 0;
    s_fired = 0;
}

void* operator new(std::size_t size) {
    if (failNow()) throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
