// The three ways an operation guards its step. Each reports through the error path, which ends
// the process, so nothing travels past the innermost guard; guards never rethrow and never add
// context to a caught message. Failures are thrown Text values.
#pragma once

#include "base/ErrorPath.h"
#include "editions/Edition.h"

#include <utility>

// A thrown message becomes the detail; any other failure is reported with `ownMessage`.
template <class Step>
decltype(auto) guardPassThrough(const Char* ownMessage, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (const Text& message) {
        showFatalErrorDetail(message);
    } catch (...) {
        showFatalErrorDetail(ownMessage);
    }
}

// Whatever was caught, `ownMessage` is the detail.
template <class Step>
decltype(auto) guardReplacing(const Char* ownMessage, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (...) {
        showFatalErrorDetail(ownMessage);
    }
}

// Whatever was caught, the default error text alone is shown.
template <class Step>
decltype(auto) guardPlain(Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (...) {
        showFatalError();
    }
}
