#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "OwnImage.h"
#include "tools/VersionResource.h"

using fixtures::VersionBlock;

TEST(VersionResource, WritesTheResourceCompilersBlockBackByteForByte) {
    const ResourceEntry* entry = OwnImage::get().first(16);
    ASSERT_NE(entry, nullptr);
    VersionResource v = VersionResource::parse(entry->data);
    EXPECT_EQ(v.string(L"ProductName"), L"Java Application Launcher");
    EXPECT_EQ(v.string(L"LauncherEdition"), L"launcher.exe");
    EXPECT_EQ(v.build(), entry->data);
}

TEST(VersionResource, WritesAnIndependentlyLaidOutBlockBackByteForByte) {
    ByteBuffer block = VersionBlock::make({{L"ProductName", L"App"}, {L"Odd", L"abc"}, {L"Empty", L""}}, 0x00010002, 0x00030004);
    VersionResource v = VersionResource::parse(block);
    EXPECT_EQ(v.build(), block);
    EXPECT_EQ(v.fileVersion().text(), L"1.2.3.4");
    EXPECT_EQ(v.productVersion().text(), L"1.2.3.4");
    EXPECT_TRUE(v.hasString(L"Empty"));
    EXPECT_FALSE(v.hasString(L"Missing"));
}

TEST(VersionResource, ChangedAndAddedStringsReadBackWithEveryOtherNodeKept) {
    VersionResource v = VersionResource::parse(
        VersionBlock::make({{L"ProductName", L"Java Application Launcher"}, {L"FileVersion", L"1.0.0"}}));
    v.setString(L"ProductName", L"Caf\u00e9 \u2615 Lange Anwendungsbezeichnung");
    v.setString(L"CompanyName", L"X");  // odd length: padding follows
    v.setString(L"LegalCopyright", L"");
    v.setFileVersion(VersionNumber::parse(L"7.6.5.4"));
    v.setProductVersion(VersionNumber::parse(L"3"));
    ByteBuffer built = v.build();
    VersionResource back = VersionResource::parse(built);
    EXPECT_EQ(back.strings(), (std::vector<std::pair<Text, Text>>{{L"ProductName", L"Caf\u00e9 \u2615 Lange Anwendungsbezeichnung"},
                                                      {L"FileVersion", L"1.0.0"},
                                                      {L"CompanyName", L"X"},
                                                      {L"LegalCopyright", L""}}));
    EXPECT_EQ(back.fileVersion().text(), L"7.6.5.4");
    EXPECT_EQ(back.productVersion().text(), L"3.0.0.0");
    ByteReader in(built, L"");
    EXPECT_EQ(in.u16(0), built.size());
    // The translation survives as the last node of the block.
    ASSERT_GE(built.size(), 4u);
    EXPECT_EQ(in.u16(built.size() - 4), 0x409);
    EXPECT_EQ(in.u16(built.size() - 2), 1200);
    EXPECT_EQ(back.build(), built);
}

TEST(VersionResource, AddsAStringTableWhenTheBlockHasNone) {
    VersionResource v = VersionResource::parse(VersionBlock::make({}, 0x00010000, 0, false));
    EXPECT_FALSE(v.hasString(L"ProductName"));
    v.setString(L"ProductName", L"App");
    ByteBuffer built = v.build();
    VersionResource back = VersionResource::parse(built);
    EXPECT_EQ(back.string(L"ProductName"), L"App");
    const std::wstring table = L"040904b0", var = L"VarFileInfo";
    auto find = [&](const std::wstring& key) {
        ByteBuffer k(reinterpret_cast<const unsigned char*>(key.data()),
                reinterpret_cast<const unsigned char*>(key.data() + key.size()));
        return std::search(built.begin(), built.end(), k.begin(), k.end()) - built.begin();
    };
    EXPECT_LT(find(table), find(var));  // the new table comes before the translations
    EXPECT_LT(find(var), static_cast<long>(built.size()));
}

TEST(VersionResource, RefusesDamagedBlocks) {
    ByteBuffer good = VersionBlock::make({{L"ProductName", L"App"}});
    auto with16 = [&](std::size_t at, std::uint16_t value) {
        ByteBuffer b = good;
        b[at] = static_cast<unsigned char>(value);
        b[at + 1] = static_cast<unsigned char>(value >> 8);
        return b;
    };
    ByteBuffer badSignature = good;
    badSignature[40] ^= 0xFF;  // first byte of VS_FIXEDFILEINFO: after 6 + 32 key bytes + 2 padding
    ByteBuffer cut(good.begin(), good.end() - 8);
    ByteBuffer wrongKey = good;
    wrongKey[6] = 'W';
    struct Case {
        const char* what;
        ByteBuffer bytes;
    } cases[] = {
        {"empty", ByteBuffer()},
        {"length past the data", with16(0, static_cast<std::uint16_t>(good.size() + 4))},
        {"length below a header", with16(0, 4)},
        {"cut short", cut},
        {"wrong signature", badSignature},
        {"wrong root key", wrongKey},
        {"fixed information too long", with16(2, 60)},
        {"first child of zero length", with16(92, 0)},
        {"first child of type 7", with16(96, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            VersionResource::parse(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Text& reason) {
            EXPECT_EQ(reason, L"its version information is damaged");
        }
    }
}
