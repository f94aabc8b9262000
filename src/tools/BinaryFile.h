// A whole file read into memory.
#pragma once

#include "tools/ByteReader.h"

class BinaryFile {
public:
    // Throws the reason (Text) when the file cannot be opened or read.
    static ByteBuffer read(const Text& path);
};
