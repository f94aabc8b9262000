#include "platform/StandardOutput.h"

#include <stdio.h>

#include <string>

namespace {

[[maybe_unused]] Bytes bytesOf(const std::wstring& text) {
    static const char hex[] = "0123456789ABCDEF";
    Bytes bytes;
    bytes.reserve(text.size() + 1);
    for (wchar_t c : text) {
        if (c <= 0xFF) {
            bytes.push_back(static_cast<char>(c));
        } else {
            // One byte per character cannot hold it: keep the code unit readable instead.
            const unsigned u = static_cast<unsigned>(c);
            bytes.push_back('\\');
            bytes.push_back('u');
            for (int shift = 12; shift >= 0; shift -= 4) bytes.push_back(hex[(u >> shift) & 0xF]);
        }
    }
    return bytes;
}

[[maybe_unused]] Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

Bytes logBytes(const Text& text) { return bytesOf(text); }

void writeStandardOutput(const Text& text) {
    const Bytes bytes = logBytes(text);
    fwrite(bytes.data(), 1, bytes.size(), stdout);
    fflush(stdout);
}
