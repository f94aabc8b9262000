#include "editions/AnsiText.h"

#include <windows.h>

unsigned ansiCodePage() { return GetACP(); }

AnsiText modifiedUtf8(const wchar_t* units, std::size_t count) {
    AnsiText out;
    out.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned u = static_cast<unsigned short>(units[i]);
        if (u != 0 && u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // U+0000 too: a zero byte would end the text for the JNI.
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Surrogates are encoded one by one, as the JNI expects.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    out.push_back('\0');
    return out;
}
