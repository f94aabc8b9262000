// The resource changes that brand one launcher: its icon group replaced by the images of an icon
// file, and its version information updated. Works on bytes only; ResourceUpdate writes the changes.
//
// A launcher is recognised by its version information: the ProductName the build gives it, or
// the LauncherEdition value, which the build sets and branding keeps, so that a branded launcher
// (whose ProductName is the application's) can be branded again.
#pragma once

#include <vector>

#include "tools/BrandRequest.h"
#include "tools/IconFile.h"
#include "tools/PeImage.h"
#include "tools/VersionResource.h"

// Data empty: remove the resource.
struct ResourceChange {
    std::uint16_t type = 0;
    ResourceName name;
    std::uint16_t language = 0;
    Bytes data;
};

class BrandPlan {
public:
    static const wchar_t kProductName[];  // "Java Application Launcher"
    static const wchar_t kMarker[];       // "LauncherEdition"

    // The version information of `exe` once it is shown to be an unsigned launcher; else throws
    // the reason (Text).
    static VersionResource launcherVersion(const PeImage& exe);

    // `fileName` is the executable's own name, which becomes its OriginalFilename.
    BrandPlan(const PeImage& exe, VersionResource version, const IconFile& icon, const BrandRequest& request,
              const Text& fileName);

    // Removals first, then the new icon images, the icon group and the version information.
    const std::vector<ResourceChange>& changes() const { return m_changes; }
    const VersionResource& version() const { return m_version; }
    const ResourceChange& group() const { return m_changes[m_groupIndex]; }
    const ResourceChange& versionChange() const { return m_changes.back(); }

    // Throws the reason (Text) unless `written` holds every change: each new resource with its
    // bytes, no removed one.
    void verify(const PeImage& written) const;

private:
    void planIcons(const PeImage& exe, const IconFile& icon, std::uint16_t fallbackLanguage);

    VersionResource m_version;
    std::vector<ResourceChange> m_changes;
    std::size_t m_groupIndex = 0;
};
