// What the header of an executable image says about it, read without loading it.
#pragma once

#include "editions/Edition.h"

#include <cstdint>

enum class ImageKind {
    Unreadable,  // the file cannot be opened or read
    NotAnImage,  // no executable image: too short, no "MZ" or "PE" signature, a damaged header
    Library,     // a DLL
    Program,     // an image that is not a DLL
};

// The machine field of the image header.
enum class ImageMachine : std::uint16_t {
    Unknown = 0,
    X86 = 0x014C,
    X64 = 0x8664,
    Arm = 0x01C4,
    Arm64 = 0xAA64,
    Itanium = 0x0200,
};

struct PeImageInfo {
    ImageKind kind = ImageKind::Unreadable;
    std::uint16_t machine = 0;  // the header's machine value, 0 unless kind is Library or Program
};

// Reads the DOS and PE headers of the file at `path` (a few hundred bytes, the file is not loaded).
PeImageInfo readPeImage(const Text& path);

// The machine this executable is built for.
ImageMachine ownMachine();

// "32-bit" or "64-bit": the width of this executable's machine.
const Char* ownBitness();

// "32-bit x86", "64-bit x64", "64-bit ARM", ... for a machine value; "machine 0x1234" for others.
Text machineName(std::uint16_t machine);
