#include "editions/AnsiText.h"

#include <windows.h>

namespace {

// UTF-8 and UTF-7 take neither flags nor the used-default question: a lost character shows in
// the text read back instead (an unpaired surrogate comes back as U+FFFD).
bool takesNoFlags(unsigned codePage) { return codePage == CP_UTF8 || codePage == CP_UTF7; }

bool readsBackAs(const AnsiText& bytes, unsigned codePage, const Text& text) {
    const int size = static_cast<int>(bytes.size()) - 1;
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (n != static_cast<int>(text.size())) return false;
    Text back(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, &back[0], n);
    return back == text;
}

}  // namespace

CodePageText toCodePage(const Text& text, unsigned codePage) {
    if (text.empty()) return CodePageText{AnsiText(1, '\0'), true};
    const bool plain = takesNoFlags(codePage);
    const DWORD flags = plain ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = static_cast<int>(text.size());
    // The call is asked for the size first: a character may take up to four bytes.
    const int size = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) throw Text(TXT("Cannot convert text to the ANSI code page: ") + text);
    AnsiText bytes(static_cast<std::size_t>(size) + 1, '\0');
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), size, nullptr,
                            plain ? nullptr : &usedDefault) != size) {
        throw Text(TXT("Cannot convert text to the ANSI code page: ") + text);
    }
    const bool carried = plain ? readsBackAs(bytes, codePage, text) : usedDefault == FALSE;
    return CodePageText{bytes, carried};
}

Text charactersNotCarried(const Text& text, unsigned codePage) {
    Text lost;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00 && text[i + 1] >= 0xDC00 &&
                          text[i + 1] < 0xE000;
        const Text character = text.substr(i, pair ? 2 : 1);
        i += character.size();
        if (!toCodePage(character, codePage).carried && lost.find(character) == Text::npos) lost += character;
    }
    return lost;
}

AnsiText toModifiedUtf8(const Text& text) { return modifiedUtf8(text.data(), text.size()); }

Text fromAnsi(const char* bytes, std::size_t count) {
    if (count == 0) return Text();
    const int size = static_cast<int>(count);
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    if (n <= 0) return Text();
    Text text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, size, &text[0], n);
    return text;
}

Text fromUtf16(const wchar_t* units, std::size_t count) { return Text(units, count); }
