// Expected values that differ between the editions stand in two columns, one per value of the axis
// the difference follows; a test takes the column of the edition it runs in.
#pragma once

#include "editions/Edition.h"

// The configuration vocabulary: the full key set and the legacy one.
template <class T>
T byVocabulary(T full, T legacy) {
    return edition::kLegacy ? legacy : full;
}

// The text width: UTF-16 texts and narrow ANSI ones.
template <class T>
T byTextWidth(T wide, T narrow) {
    return edition::kWideText ? wide : narrow;
}

// The machine: 32-bit x86 and 64-bit x64.
template <class T>
T byMachine(T x86, T x64) {
    return edition::kMachine == edition::Machine::X64 ? x64 : x86;
}
