// A .ico file: ICONDIR, one ICONDIRENTRY per image, the images. Parsing checks every count,
// offset and size against the file, so a bad file is refused before anything is written.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/ByteReader.h"

struct IconImage {
    std::uint8_t width = 0;   // 0 stands for 256
    std::uint8_t height = 0;
    std::uint8_t colors = 0;
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    ByteBuffer data;  // a BITMAPINFOHEADER-based image or a PNG, as RT_ICON holds it
};

class IconFile {
public:
    // Throws the reason (Text) when `bytes` is not a usable icon file.
    static IconFile parse(const ByteBuffer& bytes);

    const std::vector<IconImage>& images() const { return m_images; }

    // RT_GROUP_ICON data: the same directory with GRPICONDIRENTRY rows naming images()[i] as RT_ICON ids[i].
    ByteBuffer group(const std::vector<std::uint16_t>& ids) const;

    // "48x48 32-bit" for people; "256x256" for a width or height byte of 0.
    static Text describe(const IconImage& image);

private:
    std::vector<IconImage> m_images;
};
