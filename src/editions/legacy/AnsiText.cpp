#include "driver/AnsiText.h"

// Narrow texts are handed over as they are stored.
AnsiText toCodePage(const Text& text, unsigned) { return AnsiText(text.c_str(), text.c_str() + text.size() + 1); }

AnsiText toAnsi(const Text& text) { return toCodePage(text, 0); }
