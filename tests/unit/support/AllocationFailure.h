// Makes chosen allocations fail, to show what the guards report when memory runs out. The unit
// test executables replace the global operator new with one that can be told to throw
// std::bad_alloc at given allocations.
#pragma once

#include "editions/Edition.h"
#include "support/FatalCapture.h"

#include <new>
#include <set>

// Not set: no second failure.
inline constexpr unsigned kNoSecondFailure = ~0u;

// The allocation after the next `first` ones throws std::bad_alloc; when `second` is set, so does
// the one after the `second` allocations that follow the first failure. The others succeed.
void failAllocations(unsigned first, unsigned second = kNoSecondFailure);
// How many of the armed failures have been thrown.
unsigned allocationFailuresFired();
void disarmAllocationFailures();

// The outcome of a run in which the failure went past every guard of the step: in the launcher
// it reaches the guard that encloses the step.
inline const Char* const kEscaped = TXT("<escaped>");

// Runs `run(make())` once for each allocation the run makes, failing that one allocation, and
// again for each allocation made after that failure (the reporting included), failing it as
// well. Collects what each run reported: the first box text, kEscaped, or "<no report>" when a
// failure was swallowed. `make` runs outside the failing window; `run` must not allocate itself.
template <class Make, class Run>
std::set<Text> reportsUnderAllocationFailure(Make&& make, Run&& run) {
    std::set<Text> outcomes;
    // True when every armed failure was thrown.
    auto once = [&](unsigned first, unsigned second) {
        auto subject = make();
        fatalReports().clear();
        bool escaped = false;
        failAllocations(first, second);
        try {
            run(subject);
        } catch (const FatalExit&) {
        } catch (const std::bad_alloc&) {
            escaped = true;
        }
        const unsigned fired = allocationFailuresFired();
        disarmAllocationFailures();
        if (fired < (second == kNoSecondFailure ? 1u : 2u)) return false;
        if (!fatalReports().empty()) outcomes.insert(fatalReports().front().text);
        else outcomes.insert(escaped ? Text(kEscaped) : Text(TXT("<no report>")));
        return true;
    };
    for (unsigned first = 0; first < 10000 && once(first, kNoSecondFailure); ++first) {
        for (unsigned second = 0; second < 10000 && once(first, second); ++second) {
        }
    }
    fatalReports().clear();
    return outcomes;
}
