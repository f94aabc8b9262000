#include <gtest/gtest.h>

#include "Fixtures.h"
#include "tools/IconFile.h"

using fixtures::ico;
using fixtures::images;

TEST(IconFile, ReadsEveryImageWithItsBytes) {
    auto in = images({16, 32, 48, 256});
    IconFile icon = IconFile::parse(ico(in));
    ASSERT_EQ(icon.images().size(), 4u);
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(icon.images()[i].width, in[i].width);
        EXPECT_EQ(icon.images()[i].bitCount, 32);
        EXPECT_EQ(icon.images()[i].planes, 1);
        EXPECT_EQ(icon.images()[i].data, in[i].data);
    }
    EXPECT_EQ(IconFile::describe(icon.images()[0]), L"16x16 32-bit");
    EXPECT_EQ(IconFile::describe(icon.images()[3]), L"256x256 32-bit");  // width byte 0
}

TEST(IconFile, GroupNamesEachImageByItsIdInFourteenByteRows) {
    IconFile icon = IconFile::parse(ico(images({16, 32})));
    ByteBuffer group = icon.group({7, 9});
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    ByteReader g(group, L"");
    EXPECT_EQ(g.u16(0), 0);
    EXPECT_EQ(g.u16(2), 1);
    EXPECT_EQ(g.u16(4), 2);
    EXPECT_EQ(group[6], 16);
    EXPECT_EQ(g.u16(6 + 4), 1);     // planes
    EXPECT_EQ(g.u16(6 + 6), 32);    // bits
    EXPECT_EQ(g.u32(6 + 8), icon.images()[0].data.size());
    EXPECT_EQ(g.u16(6 + 12), 7);
    EXPECT_EQ(group[20], 32);
    EXPECT_EQ(g.u16(20 + 12), 9);
}

TEST(IconFile, RefusesBadFilesWithTheirReason) {
    ByteBuffer good = ico(images({16, 32}));
    auto patched = [&](std::size_t at, std::uint32_t v) {
        ByteBuffer b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
        return b;
    };
    auto withCount = [&](std::uint16_t n) {
        ByteBuffer b = good;
        b[4] = static_cast<unsigned char>(n);
        b[5] = static_cast<unsigned char>(n >> 8);
        return b;
    };
    ByteBuffer headerOnly(good.begin(), good.begin() + 4);
    ByteBuffer cursor = good;
    cursor[2] = 2;
    ByteBuffer reserved = good;
    reserved[0] = 1;
    ByteBuffer cutImage(good.begin(), good.end() - 1);
    ByteBuffer garbageImage = good;
    garbageImage[6 + 32] = 0x55;  // first byte of the first image's BITMAPINFOHEADER size
    ByteBuffer pngImage = ico({{0, 0, 32, fixtures::png()}});

    struct Case {
        const char* what;
        ByteBuffer bytes;
        const wchar_t* reason;  // nullptr: accepted
    } cases[] = {
        {"empty file", ByteBuffer(), L"the icon file ends inside its header"},
        {"header cut short", headerOnly, L"the icon file ends inside its header"},
        {"cursor file", cursor, L"not an icon file: its header is not that of a .ico"},
        {"reserved word set", reserved, L"not an icon file: its header is not that of a .ico"},
        {"zero images", withCount(0), L"the icon file holds no images"},
        {"directory past the end", withCount(1000), L"the icon file ends inside its directory of 1000 images"},
        {"last image cut", cutImage,
         L"image 2 of 2 lies outside the icon file (offset 1102, 4136 bytes, file of 5237 bytes)"},
        {"empty image", patched(6 + 8, 0), L"image 1 of 2 of the icon file is empty"},
        {"offset inside the directory", patched(6 + 12, 6),
         L"image 1 of 2 lies outside the icon file (offset 6, 1064 bytes, file of 5238 bytes)"},
        {"offset and size wrap around", patched(6 + 12, 0xFFFFFFF0u),
         L"image 1 of 2 lies outside the icon file (offset 4294967280, 1064 bytes, file of 5238 bytes)"},
        {"image neither bitmap nor PNG", garbageImage, L"image 1 of 2 of the icon file is neither a bitmap nor a PNG"},
        {"PNG image", pngImage, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            IconFile::parse(c.bytes);
            EXPECT_EQ(c.reason, nullptr) << "accepted";
        } catch (const Text& reason) {
            EXPECT_EQ(reason, c.reason ? c.reason : L"(accepted)");
        }
    }
}
