// The known name nearest to a misspelt one, for a "did you mean".
#pragma once

#include <cstddef>
#include <vector>

#include "editions/Edition.h"
#include "tools/Names.h"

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
