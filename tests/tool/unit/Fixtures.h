// Test data made in memory: .ico files and version blocks, written independently of the tool's
// own writers.
#pragma once

#include <utility>
#include <vector>

#include "tools/ByteReader.h"

namespace fixtures {

struct Image {
    unsigned char width, height;
    std::uint16_t bitCount;
    ByteBuffer data;
};

inline void put16(ByteBuffer& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(ByteBuffer& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A DIB as an icon image holds it: BITMAPINFOHEADER (40 bytes) and `fill` bytes of pixels.
inline ByteBuffer dib(unsigned width, unsigned char fill) {
    ByteBuffer b;
    put32(b, 40);
    put32(b, width);
    put32(b, width * 2);  // XOR and AND masks
    put16(b, 1);
    put16(b, 32);
    for (int i = 0; i < 6; ++i) put32(b, 0);
    b.insert(b.end(), width * width * 4, fill);
    return b;
}

inline ByteBuffer png() {
    ByteBuffer b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    b.insert(b.end(), 24, 0x42);
    return b;
}

inline std::vector<Image> images(std::initializer_list<unsigned> widths) {
    std::vector<Image> out;
    unsigned char fill = 1;
    for (unsigned w : widths) out.push_back({static_cast<unsigned char>(w & 0xFF), static_cast<unsigned char>(w & 0xFF), 32,
                                             w >= 256 ? png() : dib(w, fill++)});
    return out;
}

inline ByteBuffer ico(const std::vector<Image>& images) {
    ByteBuffer b;
    put16(b, 0);
    put16(b, 1);
    put16(b, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const Image& i : images) {
        b.push_back(i.width);
        b.push_back(i.height);
        b.push_back(0);
        b.push_back(0);
        put16(b, 1);
        put16(b, i.bitCount);
        put32(b, static_cast<std::uint32_t>(i.data.size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(i.data.size());
    }
    for (const Image& i : images) b.insert(b.end(), i.data.begin(), i.data.end());
    return b;
}

// VS_VERSIONINFO with one string table "040904b0" and the translation 0x409/1200.
class VersionBlock {
public:
    using Strings = std::vector<std::pair<Text, Text>>;

    // `withStrings` false: no StringFileInfo at all.
    static ByteBuffer make(const Strings& strings, std::uint32_t fileMs = 0x00010000, std::uint32_t fileLs = 0,
                      bool withStrings = true) {
        ByteBuffer fixed;
        for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, fileMs, fileLs, fileMs, fileLs, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
            put32(fixed, v);
        std::vector<ByteBuffer> entries;
        for (const auto& s : strings) entries.push_back(node(s.first, 1, text(s.second), s.second.size() + 1, {}));
        ByteBuffer table = node(L"040904b0", 1, {}, 0, entries);
        ByteBuffer stringInfo = node(L"StringFileInfo", 1, {}, 0, {table});
        ByteBuffer translation;
        put16(translation, 0x409);
        put16(translation, 1200);
        ByteBuffer var = node(L"Translation", 0, translation, 4, {});
        ByteBuffer varInfo = node(L"VarFileInfo", 1, {}, 0, {var});
        if (!withStrings) return node(L"VS_VERSION_INFO", 0, fixed, 52, {varInfo});
        return node(L"VS_VERSION_INFO", 0, fixed, 52, {stringInfo, varInfo});
    }

private:
    static ByteBuffer text(const Text& t) {
        ByteBuffer b;
        for (wchar_t c : t) put16(b, static_cast<std::uint16_t>(c));
        put16(b, 0);
        return b;
    }
    static void pad(ByteBuffer& b) {
        while (b.size() % 4) b.push_back(0);
    }
    static ByteBuffer node(const Text& key, std::uint16_t type, const ByteBuffer& value, std::size_t valueLength,
                      const std::vector<ByteBuffer>& children) {
        ByteBuffer b;
        put16(b, 0);
        put16(b, static_cast<std::uint16_t>(valueLength));
        put16(b, type);
        ByteBuffer k = text(key);
        b.insert(b.end(), k.begin(), k.end());
        pad(b);
        b.insert(b.end(), value.begin(), value.end());
        for (const ByteBuffer& c : children) {
            pad(b);
            b.insert(b.end(), c.begin(), c.end());
        }
        b[0] = static_cast<unsigned char>(b.size());
        b[1] = static_cast<unsigned char>(b.size() >> 8);
        return b;
    }
};

}  // namespace fixtures
