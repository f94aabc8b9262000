#include "base/Explanation.h"

#include "editions/TextFormat.h"

namespace {

// Cuts `words` to its first (or last) kExplanationLines lines.
Text keptLines(const Text& words, KeptPart keep, bool& cut) {
    std::size_t lines = 1;
    if (keep == KeptPart::Start) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] == TXT('\n') && ++lines > kExplanationLines) {
                cut = true;
                return words.substr(0, i);
            }
        }
    } else {
        for (std::size_t i = words.size(); i-- > 0;) {
            if (words[i] == TXT('\n') && ++lines > kExplanationLines) {
                cut = true;
                return words.substr(i + 1);
            }
        }
    }
    return words;
}

// Cuts `words` to kExplanationChars characters, at a line end when one is in the kept part.
Text keptChars(const Text& words, KeptPart keep, bool& cut) {
    if (words.size() <= kExplanationChars) return words;
    cut = true;
    if (keep == KeptPart::Start) {
        const Text head = words.substr(0, kExplanationChars);
        const auto end = head.rfind(TXT('\n'));
        return end == Text::npos || end == 0 ? head : head.substr(0, end);
    }
    const Text tail = words.substr(words.size() - kExplanationChars);
    const auto start = tail.find(TXT('\n'));
    return start == Text::npos || start + 1 == tail.size() ? tail : tail.substr(start + 1);
}

}  // namespace

Text explained(const Text& message, const Text& words, KeptPart keep) {
    Text clean;
    clean.reserve(words.size());
    for (const Char c : words) {
        if (c != TXT('\r')) clean += c;
    }
    const auto last = clean.find_last_not_of(TXT(" \t\n"));
    if (last == Text::npos) return message;
    clean.erase(last + 1);
    // Leading line ends only: a line's own indentation stays.
    clean.erase(0, clean.find_first_not_of(TXT('\n')));

    bool cut = false;
    clean = keptChars(keptLines(clean, keep, cut), keep, cut);
    if (!cut) return joined({message, TXT("\n"), clean});
    if (keep == KeptPart::Start) return joined({message, TXT("\n"), clean, TXT("\n"), kCutMarker});
    return joined({message, TXT("\n"), kCutMarker, TXT("\n"), clean});
}
