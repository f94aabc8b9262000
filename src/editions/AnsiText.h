// Texts for the JVM and the splash library, which take narrow strings. One definition per
// edition: the full edition converts, the legacy edition's texts already are narrow.
#pragma once

#include "editions/TextFormat.h"

#include <cstddef>

// A narrow text with its terminator; data() is what the JVM is handed.
using AnsiText = Bytes;

// The text in the calling thread's ANSI code page, converted with the platform's substitutes for
// characters the code page lacks. Throws a message when the conversion fails (a code page that
// needs more than two bytes for a character, such as UTF-8).
AnsiText toAnsi(const Text& text);

// toAnsi with a chosen code page instead of the thread's (the legacy edition converts nothing).
AnsiText toCodePage(const Text& text, unsigned codePage);

// The text as the JNI's modified UTF-8, for NewStringUTF: the full edition encodes its UTF-16,
// the legacy edition reads its bytes in the process's ANSI code page first (the code page of the
// run time's argument vector and of the configuration file). ASCII stays as it is; U+0000 is
// written as C0 80 and each half of a surrogate pair as a three-byte form.
AnsiText toModifiedUtf8(const Text& text);

// Modified UTF-8 of `count` UTF-16 code units, with a terminator.
AnsiText modifiedUtf8(const wchar_t* units, std::size_t count);

// A text the JVM wrote in the process's ANSI code page, as a Text (the legacy edition's texts are
// those bytes). Bytes the code page cannot read become the platform's substitute.
Text fromAnsi(const char* bytes, std::size_t count);

// A Java string's UTF-16 code units as a Text (the legacy edition converts them to the thread's
// ANSI code page, with the platform's substitutes).
Text fromUtf16(const wchar_t* units, std::size_t count);
