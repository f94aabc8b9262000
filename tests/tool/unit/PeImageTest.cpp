#include <gtest/gtest.h>

#include <set>

#include "OwnImage.h"
#include "SyntheticPe.h"

namespace {

std::vector<ResourceEntry> sample() {
    return {{3, 1, 0x409, ByteBuffer{1, 2, 3}},  {3, 2, 0x409, ByteBuffer{4, 5}},
            {14, L"APP", 0x407, ByteBuffer{6}}, {14, 1, 0x409, ByteBuffer{7, 8}},
            {16, 1, 0x409, ByteBuffer{9, 10, 11, 12}}, {16, 1, 0x407, ByteBuffer{13}}};
}

void expectSameResources(const std::vector<ResourceEntry>& got, const std::vector<ResourceEntry>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (const ResourceEntry& w : want) {
        bool found = false;
        for (const ResourceEntry& g : got)
            found = found || (g.type == w.type && g.name == w.name && g.language == w.language && g.data == w.data);
        EXPECT_TRUE(found) << "type " << w.type.id << " id " << w.name.id << " language " << w.language;
    }
}

}  // namespace

TEST(PeImage, ReadsTheLinkersImage) {
    const PeImage& image = OwnImage::get();
    EXPECT_EQ(image.machine(), 0x14C);
    EXPECT_FALSE(image.pe32Plus());
    EXPECT_EQ(image.securitySize(), 0u);
    std::set<std::uint16_t> icons;
    for (const ResourceEntry& e : image.resources())
        if (e.type == ResourceName(3)) icons.insert(e.name.id);
    const ResourceEntry* group = image.first(14);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->language, 0x409);
    ByteReader g(group->data, L"");
    ASSERT_GT(g.u16(4), 0);
    for (std::size_t i = 0; i < g.u16(4); ++i) EXPECT_TRUE(icons.count(g.u16(6 + 14 * i + 12))) << i;
    const ResourceEntry* manifest = image.first(24);
    ASSERT_NE(manifest, nullptr);
    EXPECT_NE(std::string(manifest->data.begin(), manifest->data.end()).find("requestedExecutionLevel"), std::string::npos);
}

TEST(PeImage, ReadsResourcesAndTheSecurityDirectoryOfBothFormats) {
    for (bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        SyntheticPe pe;
        pe.pe32Plus = plus;
        pe.securitySize = 0x1234;
        pe.resources = sample();
        PeImage image = PeImage::parse(pe.build());
        EXPECT_EQ(image.pe32Plus(), plus);
        EXPECT_EQ(image.machine(), plus ? 0x8664 : 0x14C);
        EXPECT_EQ(image.securitySize(), 0x1234u);
        expectSameResources(image.resources(), sample());
        ASSERT_NE(image.first(14), nullptr);
        EXPECT_EQ(image.first(14)->name.text, L"APP");  // named entries come first
        EXPECT_EQ(image.first(12), nullptr);
    }
}

TEST(PeImage, RefusesWhatIsNoExecutableOrHasDamagedResources) {
    SyntheticPe pe;
    pe.resources = sample();
    const ByteBuffer good = pe.build();
    auto with32 = [&](std::size_t at, std::uint32_t v) {
        ByteBuffer b = good;
        SyntheticPe::put32(b, at, v);
        return b;
    };
    const std::size_t rsrc = 0x400, dirs = 0x58 + 96, section = 0x58 + 224;
    struct Case {
        const char* what;
        ByteBuffer bytes;
        const wchar_t* reason;
    } cases[] = {
        {"empty", ByteBuffer(), L"not a Windows executable"},
        {"text file", ByteBuffer(100, 'x'), L"not a Windows executable"},
        {"header offset past the end", with32(0x3C, 0x7FFFFFF0), L"not a Windows executable"},
        {"no PE signature", with32(0x40, 0x00004551), L"not a Windows executable"},
        {"unknown optional header", with32(0x58, 0x107), L"not a Windows executable"},
        {"section data past the end", with32(section + 20, 0x10000), L"not a Windows executable"},
        {"resource directory outside every section", with32(dirs + 16, 0x9000), L"its resources are damaged"},
        {"entry count past the section", with32(rsrc + 12, 0x7FFF0000), L"its resources are damaged"},
        {"subdirectory pointing back at the root", with32(rsrc + 20, 0x80000000u), L"its resources are damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            PeImage::parse(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Text& reason) {
            EXPECT_EQ(reason, c.reason);
        }
    }
}
