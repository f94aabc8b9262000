#include "tools/IconFile.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

#include <cstring>
#include <string>

#include "tools/ByteWriter.h"

namespace {

const std::size_t kHeaderSize = 6;
const std::size_t kEntrySize = 16;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const ByteBuffer& image) {
    return image.size() >= sizeof kPngSignature && std::memcmp(image.data(), kPngSignature, sizeof kPngSignature) == 0;
}

}  // namespace

IconFile IconFile::parse(const ByteBuffer& bytes) {
    ByteReader in(bytes, TXT("the icon file ends inside its header"));
    if (bytes.size() < kHeaderSize) throw Text(TXT("the icon file ends inside its header"));
    if (in.u16(0) != 0 || in.u16(2) != 1) throw Text(TXT("not an icon file: its header is not that of a .ico"));
    std::size_t count = in.u16(4);
    if (count == 0) throw Text(TXT("the icon file holds no images"));
    const Text images = decimalText(count);
    if (!in.has(kHeaderSize, count * kEntrySize))
        throw formatted(TXT("the icon file ends inside its directory of %1 images"), {&images});
    std::size_t directoryEnd = kHeaderSize + count * kEntrySize;

    IconFile icon;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = kHeaderSize + i * kEntrySize;
        IconImage image;
        image.width = bytes[entry];
        image.height = bytes[entry + 1];
        image.colors = bytes[entry + 2];
        image.reserved = bytes[entry + 3];
        image.planes = in.u16(entry + 4);
        image.bitCount = in.u16(entry + 6);
        std::uint32_t size = in.u32(entry + 8);
        std::uint32_t offset = in.u32(entry + 12);
        const Text number = decimalText(i + 1);
        if (size == 0) throw formatted(TXT("image %1 of %2 of the icon file is empty"), {&number, &images});
        if (offset < directoryEnd || !in.has(offset, size)) {
            const Text at = decimalText(offset), length = decimalText(size), total = decimalText(bytes.size());
            throw formatted(TXT("image %1 of %2 lies outside the icon file (offset %3, %4 bytes, file of %5 bytes)"),
                            {&number, &images, &at, &length, &total});
        }
        image.data = in.slice(offset, size);
        // An image is a PNG or a DIB starting with its BITMAPINFOHEADER (40 bytes, size first).
        ByteReader dib(image.data, Text());
        if (!isPng(image.data) && !(dib.has(0, 40) && dib.u32(0) == 40))
            throw formatted(TXT("image %1 of %2 of the icon file is neither a bitmap nor a PNG"), {&number, &images});
        icon.m_images.push_back(std::move(image));
    }
    return icon;
}

ByteBuffer IconFile::group(const std::vector<std::uint16_t>& ids) const {
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(m_images.size()));
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        const IconImage& image = m_images[i];
        out.u8(image.width);
        out.u8(image.height);
        out.u8(image.colors);
        out.u8(image.reserved);
        out.u16(image.planes);
        out.u16(image.bitCount);
        out.u32(static_cast<std::uint32_t>(image.data.size()));
        out.u16(ids[i]);
    }
    return out.bytes();
}

Text IconFile::describe(const IconImage& image) {
    unsigned w = image.width ? image.width : 256, h = image.height ? image.height : 256;
    const Text width = decimalText(w), height = decimalText(h), bits = decimalText(image.bitCount);
    return formatted(image.bitCount ? TXT("%1x%2 %3-bit") : TXT("%1x%2"), {&width, &height, &bits});
}
