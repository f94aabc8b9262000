// Expected values that differ between the editions stand in two columns, one for the full key
// vocabulary and one for the legacy one; a test takes the column of the edition it runs in.
#pragma once

#include "editions/Edition.h"

template <class T>
T byEdition(T full, T legacy) {
    return edition::kLegacy ? legacy : full;
}
