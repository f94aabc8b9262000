// The known name nearest to a misspelt one, for a "did you mean".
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

class NearestName {
public:
    // A name this many edits from a known one, or fewer, is taken for a misspelling of it.
    static constexpr std::size_t kMaxDistance = 3;

    // The edits (insert, delete or replace a character, swap two neighbours) that turn `a` into
    // `b`; A to Z count as a to z.
    static std::size_t distance(const Text& a, const Text& b);

    // The candidate nearest to `name`: the first one with the fewest edits, when at most
    // kMaxDistance; else the first one that is a dotted part of `name` ("velto.splash" for
    // "velto.splash.file"), or that `name` is a dotted part of when `name` has two dots at least
    // ("velto.classpath.jars" for "velto.classpath.jars.dir"). Empty when none is near, and for
    // `name` itself.
    static Text among(const Text& name, Names candidates);
};
