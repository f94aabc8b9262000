// The resources of a branded launcher: its icon group and the group's images replaced by the
// images of an icon file, its version information updated, everything else as it was. Works on
// bytes only; ResourceUpdate writes the result.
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

class BrandPlan {
public:
    static const wchar_t kProductName[];  // "Java Application Launcher"
    static const wchar_t kMarker[];       // "LauncherEdition"

    // The version information of `exe` once it is shown to be an unsigned launcher; else throws
    // the reason (Text).
    static VersionResource launcherVersion(const PeImage& exe);

    // `fileName` is the executable's own name, which becomes its OriginalFilename. Throws the
    // reason (Text) when the old icon group cannot be read.
    BrandPlan(const PeImage& exe, VersionResource version, const IconFile& icon, const BrandRequest& request,
              const Text& fileName);

    // Every resource the branded file holds: the kept ones in their order, the version
    // information in its place, then the new images and the icon group.
    const std::vector<ResourceEntry>& resources() const { return m_resources; }
    const VersionResource& version() const { return m_version; }

    // Throws the reason (Text) unless `written` holds exactly resources(), byte for byte.
    void verify(const PeImage& written) const;

private:
    VersionResource m_version;
    std::vector<ResourceEntry> m_resources;
};
