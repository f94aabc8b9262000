#include "tools/BrandPlan.h"

#include <algorithm>
#include <set>
#include <string>

const wchar_t BrandPlan::kProductName[] = L"Java Application Launcher";
const wchar_t BrandPlan::kMarker[] = L"LauncherEdition";

namespace {

const std::uint16_t kIcon = 3, kGroupIcon = 14, kVersion = 16;

// The RT_ICON ids an RT_GROUP_ICON names: GRPICONDIR, then 14-byte rows ending in the id.
std::set<std::uint16_t> groupIds(const Bytes& group) {
    ByteReader in(group, TXT("its icon group is damaged"));
    std::set<std::uint16_t> ids;
    std::size_t count = in.u16(4);
    for (std::size_t i = 0; i < count; ++i) ids.insert(in.u16(6 + 14 * i + 12));
    return ids;
}

}  // namespace

VersionResource BrandPlan::launcherVersion(const PeImage& exe) {
    if (exe.securitySize() != 0)
        throw Text(TXT("it is signed, and branding would break the signature: brand the launcher first, then sign it"));
    const ResourceEntry* entry = exe.first(kVersion);
    const Text notLauncher = Text(TXT("not a launcher of this kind: its version information names neither the product \"")) +
                             kProductName + TXT("\" nor a ") + kMarker;
    if (!entry) throw notLauncher;
    VersionResource version = VersionResource::parse(entry->data);
    if (version.string(TXT("ProductName")) != kProductName &&
        version.string(kMarker).empty())
        throw notLauncher;
    return version;
}

BrandPlan::BrandPlan(const PeImage& exe, VersionResource version, const IconFile& icon, const BrandRequest& request,
                     const Text& fileName)
    : m_version(std::move(version)) {
    const ResourceEntry* entry = exe.first(kVersion);
    // The marker's value is the name the launcher was built as; OriginalFilename holds it until now.
    if (m_version.string(kMarker).empty()) {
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

    planIcons(exe, icon, entry ? entry->language : 0x409);
    ResourceChange change;
    change.type = kVersion;
    change.name = entry ? entry->name : ResourceName{1, Text()};
    change.language = entry ? entry->language : 0x409;
    change.data = m_version.build();
    m_changes.push_back(std::move(change));
}

void BrandPlan::planIcons(const PeImage& exe, const IconFile& icon, std::uint16_t fallbackLanguage) {
    const ResourceEntry* oldGroup = exe.first(kGroupIcon);
    ResourceName groupName = oldGroup ? oldGroup->name : ResourceName{1, Text()};
    std::uint16_t language = oldGroup ? oldGroup->language : fallbackLanguage;
    std::set<std::uint16_t> oldIds;
    if (oldGroup) oldIds = groupIds(oldGroup->data);

    // New images take the lowest ids that no other icon group's image holds.
    std::set<std::uint16_t> taken;
    for (const ResourceEntry& e : exe.resources())
        if (e.type == kIcon && e.name.text.empty() && !oldIds.count(e.name.id)) taken.insert(e.name.id);
    std::vector<std::uint16_t> ids;
    for (std::uint32_t id = 1; ids.size() < icon.images().size() && id <= 0xFFFF; ++id)
        if (!taken.count(static_cast<std::uint16_t>(id))) ids.push_back(static_cast<std::uint16_t>(id));
    if (ids.size() < icon.images().size()) throw Text(TXT("it has no free icon ids left"));

    // An old image that a new one does not overwrite (same id and language) is removed.
    for (const ResourceEntry& e : exe.resources()) {
        if (e.type != kIcon || !e.name.text.empty() || !oldIds.count(e.name.id)) continue;
        bool overwritten = e.language == language && std::find(ids.begin(), ids.end(), e.name.id) != ids.end();
        if (!overwritten) m_changes.push_back({kIcon, e.name, e.language, Bytes()});
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_changes.push_back({kIcon, ResourceName{ids[i], Text()}, language, icon.images()[i].data});
    m_groupIndex = m_changes.size();
    m_changes.push_back({kGroupIcon, groupName, language, icon.group(ids)});
}

void BrandPlan::verify(const PeImage& written) const {
    for (const ResourceChange& change : m_changes) {
        const ResourceEntry* found = nullptr;
        for (const ResourceEntry& e : written.resources())
            if (e.type == change.type && e.name == change.name && e.language == change.language) found = &e;
        if (change.data.empty() ? found != nullptr : (found == nullptr || found->data != change.data))
            throw Text(TXT("the resource update did not write what was asked (resource type ") +
                       std::to_wstring(change.type) + TXT(")"));
    }
}
