#include "tools/Joined.h"

Text formatted(const Char* pattern, std::initializer_list<const Text*> arguments) {
    Text out;
    for (const Char* p = pattern; *p; ++p) {
        const unsigned n = p[0] == TXT('%') && p[1] >= TXT('1') && p[1] <= TXT('9') ? unsigned(p[1] - TXT('1')) : 9;
        if (n < arguments.size()) {
            out += *arguments.begin()[n];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
