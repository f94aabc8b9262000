// A list of names to look through without copying it.
#pragma once

#include <cstddef>
#include <vector>

#include "editions/Edition.h"

// A list of names to look through: a constant list or a vector, without a copy. A constant
// list at namespace scope needs no code to set it up, as a vector would.
class Names {
public:
    template <std::size_t N>
    Names(const Char* const (&names)[N]) : m_first(names), m_last(names + N) {}
    Names(const std::vector<const Char*>& names) : m_first(names.data()), m_last(names.data() + names.size()) {}
    const Char* const* begin() const { return m_first; }
    const Char* const* end() const { return m_last; }

private:
    const Char* const* m_first;
    const Char* const* m_last;
};
