#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "OwnImage.h"
#include "SyntheticPe.h"
#include "tools/BrandPlan.h"

using fixtures::VersionBlock;

namespace {

const std::uint16_t kIcon = 3, kGroup = 14, kVersion = 16, kManifest = 24;

// RT_GROUP_ICON data naming `ids`.
ByteBuffer groupOf(std::initializer_list<std::uint16_t> ids) {
    ByteBuffer b;
    fixtures::put16(b, 0);
    fixtures::put16(b, 1);
    fixtures::put16(b, static_cast<std::uint16_t>(ids.size()));
    for (std::uint16_t id : ids) {
        b.insert(b.end(), {32, 32, 0, 0});
        fixtures::put16(b, 1);
        fixtures::put16(b, 32);
        fixtures::put32(b, 3);
        fixtures::put16(b, id);
    }
    return b;
}

const VersionBlock::Strings kBuilt = {{L"ProductName", L"Java Application Launcher"},
                                      {L"FileDescription", L"Java application launcher"},
                                      {L"FileVersion", L"1.0.0"},
                                      {L"OriginalFilename", L"launcher.exe"},
                                      {L"InternalName", L"launcher.exe"}};

// A launcher whose icon group 1 names icons 1 and 2, with a manifest.
SyntheticPe launcher(std::uint16_t language = 0x409, const VersionBlock::Strings& strings = kBuilt) {
    SyntheticPe pe;
    pe.resources = {{kIcon, 1, language, ByteBuffer{1, 1, 1}},
                    {kIcon, 2, language, ByteBuffer{2, 2, 2}},
                    {kGroup, 1, language, groupOf({1, 2})},
                    {kVersion, 1, 0x409, VersionBlock::make(strings)},
                    {kManifest, 1, 0x409, ByteBuffer{'<', 'x', '/', '>'}}};
    return pe;
}

IconFile icon(std::initializer_list<unsigned> widths) { return IconFile::parse(fixtures::ico(fixtures::images(widths))); }

BrandPlan plan(const SyntheticPe& pe, const IconFile& i, const BrandRequest& r = BrandRequest(),
               const Text& name = L"App.exe") {
    PeImage image = PeImage::parse(pe.build());
    return BrandPlan(image, BrandPlan::launcherVersion(image), i, r, name);
}

// type/name/language of every resource, sorted.
std::vector<std::string> summary(const BrandPlan& p) {
    std::vector<std::string> out;
    for (const ResourceEntry& e : p.resources()) {
        Text name = e.name.describe();
        out.push_back(std::to_string(e.type.id) + "/" + std::string(name.begin(), name.end()) + "/" +
                      std::to_string(e.language));
    }
    std::sort(out.begin(), out.end());
    return out;
}

const ResourceEntry& find(const BrandPlan& p, std::uint16_t type, const ResourceName& name) {
    for (const ResourceEntry& e : p.resources())
        if (e.type == ResourceName(type) && e.name == name) return e;
    throw std::string("no such resource");
}

Text refusal(const SyntheticPe& pe) {
    try {
        BrandPlan::launcherVersion(PeImage::parse(pe.build()));
    } catch (const Text& reason) {
        return reason;
    }
    return L"(accepted)";
}

SyntheticPe written(const BrandPlan& p) {
    SyntheticPe out;
    out.resources = p.resources();
    return out;
}

}  // namespace

TEST(BrandPlan, NewImagesReplaceTheGroupsImagesAndEverythingElseStays) {
    struct Case {
        const char* what;
        SyntheticPe pe;
        std::initializer_list<unsigned> images;
        std::vector<std::string> resources;
    } cases[] = {
        {"more images", launcher(), {16, 32, 48}, {"14/1/1033", "16/1/1033", "24/1/1033", "3/1/1033", "3/2/1033", "3/3/1033"}},
        {"fewer images", launcher(), {16}, {"14/1/1033", "16/1/1033", "24/1/1033", "3/1/1033"}},
        {"group in another language", launcher(0x407), {16, 32},
         {"14/1/1031", "16/1/1033", "24/1/1033", "3/1/1031", "3/2/1031"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrandPlan p = plan(c.pe, icon(c.images));
        EXPECT_EQ(summary(p), c.resources);
        EXPECT_EQ(find(p, kManifest, 1).data, (ByteBuffer{'<', 'x', '/', '>'}));
        EXPECT_NO_THROW(p.verify(PeImage::parse(written(p).build())));
    }
}

TEST(BrandPlan, KeepsAnotherGroupsImagesAndANamedGroupsName) {
    SyntheticPe pe = launcher();
    pe.resources.push_back({kIcon, 3, 0x409, ByteBuffer{3}});
    pe.resources.push_back({kGroup, 2, 0x409, groupOf({3})});
    BrandPlan p = plan(pe, icon({16, 24, 32}));
    EXPECT_EQ(summary(p), (std::vector<std::string>{"14/1/1033", "14/2/1033", "16/1/1033", "24/1/1033", "3/1/1033",
                                                    "3/2/1033", "3/3/1033", "3/4/1033"}));
    EXPECT_EQ(find(p, kIcon, 3).data, ByteBuffer{3});
    EXPECT_EQ(find(p, kGroup, 1).data, icon({16, 24, 32}).group({1, 2, 4}));

    SyntheticPe named = launcher();
    named.resources[2].name = L"MAINICON";
    EXPECT_EQ(summary(plan(named, icon({16}))),
              (std::vector<std::string>{"14/MAINICON/1033", "16/1/1033", "24/1/1033", "3/1/1033"}));
}

TEST(BrandPlan, GroupDataNamesTheNewImagesByTheirIds) {
    IconFile i = icon({16, 32, 48});
    BrandPlan p = plan(launcher(), i);
    EXPECT_EQ(find(p, kGroup, 1).data, i.group({1, 2, 3}));
    for (std::uint16_t n = 0; n < 3; ++n) EXPECT_EQ(find(p, kIcon, n + 1).data, i.images()[n].data);
}

TEST(BrandPlan, VersionTakesWhatIsGivenAndKeepsTheRest) {
    BrandRequest r;
    r.name = L"Caf\u00e9 App";
    r.version = VersionNumber::parse(L"2.5");
    r.company = L"Example Ltd";
    r.copyright = L"\u00a9 2024 Example Ltd";
    BrandPlan p = plan(launcher(), icon({16}), r, L"Caf\u00e9.exe");
    const VersionResource& v = p.version();
    EXPECT_EQ(v.strings(), (std::vector<std::pair<Text, Text>>{{L"ProductName", L"Caf\u00e9 App"},
                                                              {L"FileDescription", L"Java application launcher"},
                                                              {L"FileVersion", L"2.5.0.0"},
                                                              {L"OriginalFilename", L"Caf\u00e9.exe"},
                                                              {L"InternalName", L"launcher.exe"},
                                                              {L"LauncherEdition", L"launcher.exe"},
                                                              {L"CompanyName", L"Example Ltd"},
                                                              {L"LegalCopyright", L"\u00a9 2024 Example Ltd"},
                                                              {L"ProductVersion", L"2.5.0.0"}}));
    EXPECT_EQ(v.fileVersion().text(), L"2.5.0.0");
    EXPECT_EQ(v.productVersion().text(), L"2.5.0.0");
    const ResourceEntry& written = find(p, kVersion, 1);
    EXPECT_EQ(VersionResource::parse(written.data).strings(), v.strings());
    EXPECT_EQ(written.language, 0x409);

    // Nothing given: only the original file name (and the marker) change.
    BrandPlan kept = plan(launcher(), icon({16}));
    EXPECT_EQ(kept.version().string(L"ProductName"), L"Java Application Launcher");
    EXPECT_EQ(kept.version().string(L"FileVersion"), L"1.0.0");
    EXPECT_EQ(kept.version().fileVersion().text(), L"1.0.0.0");
    EXPECT_EQ(kept.version().string(L"OriginalFilename"), L"App.exe");
}

TEST(BrandPlan, ABrandedLauncherCanBeBrandedAgain) {
    BrandRequest r;
    r.name = L"First";
    BrandPlan first = plan(launcher(), icon({16, 32}), r);
    r.name = L"Second";
    BrandPlan second = plan(written(first), icon({48}), r);
    EXPECT_EQ(second.version().string(L"ProductName"), L"Second");
    EXPECT_EQ(second.version().string(L"LauncherEdition"), L"launcher.exe");
    EXPECT_EQ(summary(second), (std::vector<std::string>{"14/1/1033", "16/1/1033", "24/1/1033", "3/1/1033"}));
    // The build's own launcher carries the marker already.
    EXPECT_EQ(BrandPlan::launcherVersion(OwnImage::get()).string(L"LauncherEdition"), L"launcher.exe");
}

TEST(BrandPlan, RefusesSignedFilesAndOtherExecutables) {
    const Text notLauncher =
        L"not a launcher of this kind: its version information names neither the product "
        L"\"Java Application Launcher\" nor a LauncherEdition";
    SyntheticPe signedCopy = launcher();
    signedCopy.securitySize = 0x800;
    SyntheticPe other = launcher(0x409, {{L"ProductName", L"Other Product"}});
    SyntheticPe marked = launcher(0x409, {{L"ProductName", L"Other Product"}, {L"LauncherEdition", L"launcher.exe"}});
    SyntheticPe unmarked = launcher(0x409, {{L"ProductName", L"Other Product"}, {L"LauncherEdition", L""}});
    SyntheticPe noVersion = launcher();
    noVersion.resources.erase(noVersion.resources.begin() + 3);
    SyntheticPe damaged = launcher();
    damaged.resources[3].data.resize(20);

    EXPECT_EQ(refusal(signedCopy),
              L"it is signed, and branding would break the signature: brand the launcher first, then sign it");
    EXPECT_EQ(refusal(other), notLauncher);
    EXPECT_EQ(refusal(marked), L"(accepted)");
    EXPECT_EQ(refusal(unmarked), notLauncher);
    EXPECT_EQ(refusal(noVersion), notLauncher);
    EXPECT_EQ(refusal(damaged), L"its version information is damaged");
}

TEST(BrandPlan, VerifyFindsAnUpdateThatDidNotTake) {
    SyntheticPe pe = launcher();
    BrandPlan p = plan(pe, icon({16}));
    SyntheticPe stale = written(p);
    stale.resources.push_back({kIcon, 2, 0x409, ByteBuffer{2}});
    SyntheticPe changed = written(p);
    for (ResourceEntry& e : changed.resources)
        if (e.type == ResourceName(kManifest)) e.data.push_back(0);
    struct Case {
        const char* what;
        SyntheticPe pe;
        const wchar_t* fault;
    } cases[] = {
        {"a removed image is back", stale, L"resource 3/2/1033 should not be there"},
        {"a kept resource holds other bytes", changed, L"resource 24/1/1033 holds other bytes"},
        {"the old resources unchanged", pe, L"resource 16/1/1033 holds other bytes"},
        {"nothing written", SyntheticPe(), L"resource 16/1/1033 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            p.verify(PeImage::parse(c.pe.build()));
            ADD_FAILURE() << "passed";
        } catch (const Text& reason) {
            EXPECT_EQ(reason, Text(L"the resource update did not write what was asked: ") + c.fault);
        }
    }
}
