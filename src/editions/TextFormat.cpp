#include "editions/TextFormat.h"

namespace {

std::size_t lengthOf(const TextPiece& piece) {
    return piece.length == Text::npos ? Text::traits_type::length(piece.chars) : piece.length;
}

}  // namespace

Text joined(std::initializer_list<TextPiece> pieces) {
    std::size_t total = 0;
    for (const TextPiece& piece : pieces) total += lengthOf(piece);
    Text out;
    out.reserve(total);
    for (const TextPiece& piece : pieces) out.append(piece.chars, lengthOf(piece));
    return out;
}
