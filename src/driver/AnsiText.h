// Texts for the JVM and the splash library, which take narrow strings. One definition per
// edition: the full edition converts, the legacy edition's texts already are narrow.
#pragma once

#include "editions/Edition.h"

#include <vector>

// A narrow text with its terminator; data() is what the JVM is handed. (Not std::string: in the
// full edition that would link the whole narrow string library for this one use.)
using AnsiText = std::vector<char>;

// The text in the calling thread's ANSI code page, converted with the platform's substitutes for
// characters the code page lacks. Throws a message when the conversion fails (a code page that
// needs more than two bytes for a character, such as UTF-8).
AnsiText toAnsi(const Text& text);

// toAnsi with a chosen code page instead of the thread's (the legacy edition converts nothing).
AnsiText toCodePage(const Text& text, unsigned codePage);
