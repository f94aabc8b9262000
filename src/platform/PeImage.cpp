#include "platform/PeImage.h"

#include "platform/FileSystem.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderBytes = 4096;
constexpr std::uint16_t kDllFlag = 0x2000;  // IMAGE_FILE_DLL

std::uint16_t word(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t dword(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

Text hex4(std::uint16_t value) {
    static const Char digits[] = TXT("0123456789abcdef");
    Text out = TXT("0x");
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
    return out;
}

}  // namespace

PeImageInfo readPeImage(const Text& path) {
    PeImageInfo info;
    std::string bytes;
    if (!readFileStart(path, kHeaderBytes, bytes)) return info;
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t got = bytes.size();
    info.kind = ImageKind::NotAnImage;
    // "MZ", then the offset of "PE\0\0", the file header (machine, ..., characteristics) and at
    // least the magic of the optional header.
    if (got < 0x40 || header[0] != 'M' || header[1] != 'Z') return info;
    const std::uint32_t pe = dword(header + 0x3C);
    if (pe > got || got - pe < 4 + 20 + 2) return info;
    if (std::memcmp(header + pe, "PE\0\0", 4) != 0) return info;
    const std::uint16_t magic = word(header + pe + 24);
    if (magic != 0x10B && magic != 0x20B) return info;
    info.machine = word(header + pe + 4);
    info.kind = (word(header + pe + 22) & kDllFlag) != 0 ? ImageKind::Library : ImageKind::Program;
    return info;
}

ImageMachine ownMachine() {
    return edition::kMachine == edition::Machine::X64 ? ImageMachine::X64 : ImageMachine::X86;
}

const Char* ownBitness() { return ownMachine() == ImageMachine::X64 ? TXT("64-bit") : TXT("32-bit"); }

Text machineName(std::uint16_t machine) {
    switch (static_cast<ImageMachine>(machine)) {
    case ImageMachine::X86: return TXT("32-bit x86");
    case ImageMachine::X64: return TXT("64-bit x64");
    case ImageMachine::Arm: return TXT("32-bit ARM");
    case ImageMachine::Arm64: return TXT("64-bit ARM");
    case ImageMachine::Itanium: return TXT("64-bit Itanium");
    case ImageMachine::Unknown: break;
    }
    return TXT("machine ") + hex4(machine);
}
