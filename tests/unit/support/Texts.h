// Conversions between the edition's Text and the byte and UTF-16 strings that fixtures and Win32
// calls use.
#pragma once

#include "editions/Edition.h"

#include <string>

// Each byte as the character of the same value (ISO 8859-1 in the full edition, the byte itself in
// the legacy edition).
Text widened(const std::string& bytes);

// The bytes of a text of ASCII and Latin-1 characters, one per character: the inverse of widened.
std::string narrowed(const Text& text);

// The UTF-16 form of a text of either edition, for the wide Win32 calls (ASCII and Latin-1 texts
// only in the legacy edition).
std::wstring wideOf(const Text& text);

// The bytes of UTF-16 code units, each unit's two bytes in the chosen order, without a mark.
std::string utf16Bytes(const std::wstring& units, bool bigEndian);

// `text` with A to Z in lower case, the rule the launcher applies to a configured JVM path.
Text lowerAscii(Text text);
