// A failure's message followed, on the next lines, by what the JVM or the Java application said
// about it. The message stays first and unchanged; the words below it are bounded, so that the
// box stays readable whatever was printed or thrown.
#pragma once

#include "editions/Edition.h"

#include <cstddef>

// The most lines and characters of words shown below a message.
inline constexpr std::size_t kExplanationLines = 25;
inline constexpr std::size_t kExplanationChars = 2000;
// Stands where words were cut off.
inline constexpr const Char* kCutMarker = TXT("...");

// Which part of words that are too long is kept: the start (an exception's toString() comes
// first) or the end (the JVM's last lines tell why it stopped).
enum class KeptPart { Start, End };

// `message` alone when `words` holds nothing but line ends and blanks; otherwise `message`, "\n"
// and the words, with CR removed, trailing line ends dropped and cut to kExplanationLines lines
// and kExplanationChars characters at line boundaries where it can, kCutMarker marking the cut.
Text explained(const Text& message, const Text& words, KeptPart keep);
