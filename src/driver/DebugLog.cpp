#include "driver/DebugLog.h"

#include "editions/Api.h"

#include <string>
#include <vector>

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

void appendDebugLine(const Text& path, const Text& text) {
    FILE* file = api::fsopen(path.c_str(), TXT("at"), _SH_DENYNO);
    if (file == nullptr) return;
    Bytes bytes = logBytes(text);
    bytes.push_back('\n');  // text mode stores CR LF
    fwrite(bytes.data(), 1, bytes.size(), file);
    fflush(file);
    fclose(file);
}
