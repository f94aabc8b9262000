// Texts for the JVM and the splash library, which take narrow strings. One definition per
// edition: the full edition converts, the legacy edition's texts already are narrow.
#pragma once

#include "editions/TextFormat.h"

#include <cstddef>

// A narrow text with its terminator; data() is what the JVM is handed.
using AnsiText = Bytes;

// A text in a code page, and whether it holds every character of the original.
struct CodePageText {
    AnsiText bytes;
    bool carried;
};

// The process's ANSI code page (GetACP): the code page in which a JVM reads its option strings.
unsigned ansiCodePage();

// The text in `codePage`. Nothing is mapped to a look-alike (no "best fit": a fullwidth "\" never
// becomes a "\"); a character the code page lacks becomes its default character and `carried` is
// false. Throws a message when the code page refuses the conversion. The legacy edition hands its
// texts over as they are stored, always carried.
CodePageText toCodePage(const Text& text, unsigned codePage);

// The characters of `text` that `codePage` cannot carry, each once, in the order they first
// appear (a surrogate pair counts as one character). Empty in the legacy edition.
Text charactersNotCarried(const Text& text, unsigned codePage);

// The text as the JNI's modified UTF-8, for NewStringUTF and FindClass: the full edition encodes
// its UTF-16, the legacy edition reads its bytes in the process's ANSI code page first (the code
// page of the run time's argument vector and of the configuration file). ASCII stays as it is;
// U+0000 is written as C0 80 and each half of a surrogate pair as a three-byte form.
AnsiText toModifiedUtf8(const Text& text);

// Modified UTF-8 of `count` UTF-16 code units, with a terminator.
AnsiText modifiedUtf8(const wchar_t* units, std::size_t count);

// A text the JVM wrote in the process's ANSI code page, as a Text (the legacy edition's texts are
// those bytes). Bytes the code page cannot read become the platform's substitute.
Text fromAnsi(const char* bytes, std::size_t count);

// A Java string's UTF-16 code units as a Text (the legacy edition converts them to the thread's
// ANSI code page, with the platform's substitutes).
Text fromUtf16(const wchar_t* units, std::size_t count);
