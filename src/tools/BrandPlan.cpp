/*
 * Works out the full resource list of a branded launcher and later checks a written file against
 * it. launcherVersion refuses signed files and files that are not launchers, and hands over the
 * parsed version information, which the constructor edits. The constructor copies the kept
 * resources, swaps in the edited version block, gives the new icon images free ids and adds the
 * group that names them. verify then matches resources by type, name and language and compares
 * their bytes.
 */
#include "tools/BrandPlan.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

#include <algorithm>

const wchar_t BrandPlan::kProductName[] = L"Java Application Launcher";
const wchar_t BrandPlan::kMarker[] = L"LauncherEdition";

namespace {

const std::uint16_t kIcon = 3, kGroupIcon = 14, kVersion = 16;
const std::uint16_t kEnglish = 0x409;

// A few dozen ids at most: a plain list, searched in full, is small and fast enough.
using IdList = std::vector<std::uint16_t>;

bool holds(const IdList& ids, std::uint16_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The RT_ICON ids an RT_GROUP_ICON names: GRPICONDIR, then 14-byte rows ending in the id.
IdList groupIds(const ByteBuffer& group) {
    ByteReader in(group, TXT("its icon group is damaged"));
    IdList ids;
    // The count is at byte 4 and the rows begin at byte 6, so the second row's id is read at 6 +
    // 14 + 12 = 32. A count larger than the data can hold makes the reader throw the reason given
    // above.
    std::size_t count = in.u16(4);
    for (std::size_t i = 0; i < count; ++i) ids.push_back(in.u16(6 + 14 * i + 12));
    return ids;
}

// The three together identify a resource: the same type and name in another language is a
// different resource.
bool sameKey(const ResourceEntry& a, const ResourceEntry& b) {
    return a.type == b.type && a.name == b.name && a.language == b.language;
}

// What `verify` throws for `e`: "... resource 14/1/1033 is missing" and the like.
Text unwritten(const ResourceEntry& e, const Char* what) {
    const Text type = e.type.describe(), name = e.name.describe(), language = decimalText(e.language), rest = what;
    return formatted(TXT("the resource update did not write what was asked: resource %1/%2/%3 %4"),
                     {&type, &name, &language, &rest});
}

}  // namespace

VersionResource BrandPlan::launcherVersion(const PeImage& exe) {
    if (exe.securitySize() != 0)
        throw Text(TXT("it is signed, and branding would break the signature: brand the launcher first, then sign it"));
    const ResourceEntry* entry = exe.first(kVersion);
    const Text product = kProductName, marker = kMarker;
    const Text notLauncher = formatted(
        TXT("not a launcher of this kind: its version information names neither the product \"%1\" nor a %2"),
        {&product, &marker});
    if (!entry) throw notLauncher;
    VersionResource version = VersionResource::parse(entry->data);
    if (version.string(TXT("ProductName")) != kProductName && version.string(kMarker).empty()) throw notLauncher;
    return version;
}

BrandPlan::BrandPlan(const PeImage& exe, VersionResource version, const IconFile& icon, const BrandRequest& request,
                     const Text& fileName)
    : m_version(std::move(version)) {
    // The marker's value is the name the launcher was built as; OriginalFilename holds it until now.
    if (m_version.string(kMarker).empty()) {
        // launcherVersion does not accept an empty marker as a sign of a launcher, so a fixed name
        // is used when there is no original file name to keep.
        Text built = m_version.string(TXT("OriginalFilename"));
        m_version.setString(kMarker, built.empty() ? Text(TXT("launcher.exe")) : built);
    }
    if (request.name) m_version.setString(TXT("ProductName"), *request.name);
    if (request.description) m_version.setString(TXT("FileDescription"), *request.description);
    if (request.company) m_version.setString(TXT("CompanyName"), *request.company);
    if (request.copyright) m_version.setString(TXT("LegalCopyright"), *request.copyright);
    if (request.version) {
        m_version.setFileVersion(*request.version);
        m_version.setProductVersion(*request.version);
        m_version.setString(TXT("FileVersion"), request.version->text());
        m_version.setString(TXT("ProductVersion"), request.version->text());
    }
    m_version.setString(TXT("OriginalFilename"), fileName);

    const ResourceEntry* versionEntry = exe.first(kVersion);
    const ResourceEntry* oldGroup = exe.first(kGroupIcon);
    const std::uint16_t versionLanguage = versionEntry ? versionEntry->language : kEnglish;
    // The new group takes the old one's name and language, so it replaces that very resource.
    // Without an old group it gets the name 1 and the language of the version information.
    ResourceEntry group{kGroupIcon, oldGroup ? oldGroup->name : ResourceName(1),
                        oldGroup ? oldGroup->language : versionLanguage, ByteBuffer()};
    const IdList oldIds = oldGroup ? groupIds(oldGroup->data) : IdList();

    // Kept: everything but the old group and its images; new images take the lowest ids that no
    // other group's image holds.
    IdList taken;
    for (const ResourceEntry& e : exe.resources()) {
        bool oldImage = e.type == ResourceName(kIcon) && e.name.text.empty() && holds(oldIds, e.name.id);
        if (oldImage || (oldGroup && sameKey(e, *oldGroup))) continue;
        if (e.type == ResourceName(kIcon) && e.name.text.empty()) taken.push_back(e.name.id);
        m_resources.push_back(e);
        // The data is replaced in the entry just added, so the version information keeps its place
        // in the order.
        if (versionEntry && sameKey(e, *versionEntry)) m_resources.back().data = m_version.build();
    }
    if (!versionEntry) m_resources.push_back({kVersion, 1, kEnglish, m_version.build()});

    std::vector<std::uint16_t> ids;
    // The counter is wider than an id, because a 16-bit one would wrap from 65535 to 0 and never
    // fail the upper bound. With ids 2 and 5 taken, three images get 1, 3 and 4.
    for (std::uint32_t id = 1; ids.size() < icon.images().size() && id <= 0xFFFF; ++id)
        if (!holds(taken, static_cast<std::uint16_t>(id))) ids.push_back(static_cast<std::uint16_t>(id));
    if (ids.size() < icon.images().size()) throw Text(TXT("it has no free icon ids left"));
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_resources.push_back({kIcon, ids[i], group.language, icon.images()[i].data});
    // The group's rows must carry the ids chosen above, so its data can be built only now.
    group.data = icon.group(ids);
    m_resources.push_back(std::move(group));
}

// Looks both ways: each planned resource must be there with the same bytes, and nothing unplanned
// may remain. A leftover old image therefore fails the check even when the new ones are right.
void BrandPlan::verify(const PeImage& written) const {
    for (const ResourceEntry& want : m_resources) {
        const ResourceEntry* found = nullptr;
        for (const ResourceEntry& e : written.resources())
            if (sameKey(e, want)) found = &e;
        if (!found) throw unwritten(want, TXT("is missing"));
        if (found->data != want.data) throw unwritten(want, TXT("holds other bytes"));
    }
    for (const ResourceEntry& e : written.resources()) {
        bool planned = false;
        for (const ResourceEntry& want : m_resources) planned = planned || sameKey(e, want);
        if (!planned) throw unwritten(e, TXT("should not be there"));
    }
}
