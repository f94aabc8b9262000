#include "config/Trim.h"

Text trim(const Text& text) {
    const Char* blanks = TXT(" \t\n");
    const auto first = text.find_first_not_of(blanks);
    if (first == Text::npos) return Text();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
