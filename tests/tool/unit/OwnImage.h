// The test executable itself: linked from the launcher's own resource script, so it holds the
// icon group, icons, manifest and version information exactly as the resource compiler writes
// them for the launcher.
#pragma once

#include <windows.h>

#include "tools/BinaryFile.h"
#include "tools/PeImage.h"

class OwnImage {
public:
    static const ByteBuffer& bytes() {
        static const ByteBuffer b = [] {
            wchar_t path[MAX_PATH];
            GetModuleFileNameW(nullptr, path, MAX_PATH);
            return BinaryFile::read(path);
        }();
        return b;
    }
    static const PeImage& get() {
        static const PeImage image = PeImage::parse(bytes());
        return image;
    }
};
