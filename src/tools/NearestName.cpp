#include "tools/NearestName.h"

#include <algorithm>

#include "editions/TextFormat.h"

namespace {

// `shorter` at the start of `longer`, up to a dot of `longer`.
bool isDottedPart(const Text& shorter, const Text& longer) {
    return shorter.size() < longer.size() && longer.compare(0, shorter.size(), shorter) == 0 &&
           (shorter.back() == TXT('.') || longer[shorter.size()] == TXT('.'));
}

}  // namespace

std::size_t NearestName::distance(const Text& a, const Text& b) {
    const Text x = lowercasedAscii(a), y = lowercasedAscii(b);
    // Three rows of the edit table: two back for a swap of neighbours.
    std::vector<std::size_t> before(y.size() + 1), previous(y.size() + 1), current(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t replace = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[y.size()];
}

Text NearestName::among(const Text& name, Names candidates) {
    const Char* best = nullptr;
    std::size_t bestDistance = kMaxDistance + 1;
    for (const Char* c : candidates) {
        if (name == c) return Text();
        const std::size_t d = distance(name, c);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (best) return best;
    const Text folded = lowercasedAscii(name);
    for (const Char* c : candidates) {
        const Text candidate = lowercasedAscii(c);
        // A name that stops short of a key says too little unless it has two dots ("velto.memory.max").
        const bool namePart = std::count(folded.begin(), folded.end(), TXT('.')) >= 2 && isDottedPart(folded, candidate);
        if (namePart || isDottedPart(candidate, folded)) return c;
    }
    return Text();
}
