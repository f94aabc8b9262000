#include "driver/DebugLog.h"

#include "editions/Api.h"

#include <string>

namespace {

[[maybe_unused]] std::string bytesOf(const std::wstring& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string bytes;
    bytes.reserve(text.size() + 1);
    for (wchar_t c : text) {
        if (c <= 0xFF) {
            bytes += static_cast<char>(c);
        } else {
            // One byte per character cannot hold it: keep the code unit readable instead.
            const unsigned u = static_cast<unsigned>(c);
            bytes += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) bytes += hex[(u >> shift) & 0xF];
        }
    }
    return bytes;
}

[[maybe_unused]] std::string bytesOf(const std::string& text) { return text; }

}  // namespace

std::string logBytes(const Text& text) { return bytesOf(text); }

void appendDebugLine(const Text& path, const Text& text) {
    FILE* file = api::fsopen(path.c_str(), TXT("at"), _SH_DENYNO);
    if (file == nullptr) return;
    const std::string bytes = logBytes(text) + "\n";  // text mode stores CR LF
    fwrite(bytes.data(), 1, bytes.size(), file);
    fflush(file);
    fclose(file);
}
