// Texts built from pieces (texts, literals, characters) appended in place: a chain of "+" makes
// a temporary, and its clean-up on the exception path, per piece, which the tool's size feels.
#pragma once

#include <initializer_list>

#include "editions/Edition.h"

template <class... Pieces>
Text& append(Text& out, const Pieces&... pieces) {
    ((out += pieces), ...);
    return out;
}

template <class... Pieces>
Text joined(const Pieces&... pieces) {
    Text out;
    return append(out, pieces...);
}

// `pattern` with each "%1" to "%9" replaced by that argument: one call per message, however many
// pieces it has.
Text formatted(const Char* pattern, std::initializer_list<const Text*> arguments);
