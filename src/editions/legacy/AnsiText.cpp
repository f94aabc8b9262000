#include "editions/AnsiText.h"

#include <windows.h>

namespace {
AnsiText stored(const Text& text) { return AnsiText(text.c_str(), text.c_str() + text.size() + 1); }
}  // namespace

// Narrow texts are handed over as they are stored.
CodePageText toCodePage(const Text& text, unsigned) { return CodePageText{stored(text), true}; }

Text charactersNotCarried(const Text&, unsigned) { return Text(); }

AnsiText toModifiedUtf8(const Text& text) {
    bool ascii = true;
    for (const char c : text) ascii = ascii && c > 0 && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return stored(text);
    // The stored bytes are in the ANSI code page: the run time built the argument vector with it,
    // and the configuration file's bytes are taken as they are.
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    // Bytes the code page cannot read at all go as they are.
    if (n <= 0) return stored(text);
    std::vector<wchar_t> units(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, units.data(), n);
    return modifiedUtf8(units.data(), units.size());
}

Text fromAnsi(const char* bytes, std::size_t count) { return Text(bytes, count); }

Text fromUtf16(const wchar_t* units, std::size_t count) {
    if (count == 0) return Text();
    const int size = static_cast<int>(count);
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, units, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return Text();
    Text text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, units, size, &text[0], n, nullptr, nullptr);
    return text;
}
