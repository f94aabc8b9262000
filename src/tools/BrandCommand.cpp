/*
 * Brands a launcher by planning its new resources in memory, writing them into a temporary copy
 * and putting that copy in the launcher's place. request turns the arguments into a checked
 * BrandRequest before a file is opened. run reads the launcher and the icon, lets BrandPlan work
 * out the result, applies it with ResourceUpdate and compares the written copy with the plan
 * before the replacement. A reason thrown as Text on the way becomes a Refusal naming the file
 * concerned. The report is filled after the replacement.
 */
#include "tools/BrandCommand.h"

#include "tools/BinaryFile.h"
#include "tools/BrandPlan.h"
#include "tools/Joined.h"
#include "tools/ResourceUpdate.h"
#include "tools/TemporaryCopy.h"

namespace {

// The part after the last backslash, slash or colon, so C:tool.exe gives tool.exe; a path without
// them is returned whole.
Text fileName(const Text& path) {
    std::size_t slash = path.find_last_of(L"\\/:");
    return slash == Text::npos ? path : path.substr(slash + 1);
}

}  // namespace

Command BrandCommand::command() {
    return {L"brand",
            L"EXE --icon FILE.ico [--name TEXT] [--version A.B.C.D] [--company TEXT] [--copyright TEXT] "
            L"[--description TEXT]",
            L"Writes an icon and version information into a copy of the launcher, in place.",
            L"  EXE            the launcher copy to brand (not signed yet: sign after branding)\n"
            L"  --icon         the .ico file; all its images replace the launcher's icon\n"
            L"  --name         product name\n"
            L"  --version      file and product version, 1 to 4 numbers 0..65535 (missing parts are 0)\n"
            L"  --company      company name\n"
            L"  --copyright    copyright notice\n"
            L"  --description  file description\n"
            L"Values not given keep the launcher's own; the original file name becomes EXE's name.\n",
            {{L"icon", true},
             {L"name", true},
             {L"version", true},
             {L"company", true},
             {L"copyright", true},
             {L"description", true}},
            &BrandCommand::run};
}

BrandRequest BrandCommand::request(const Arguments& args) {
    BrandRequest request;
    if (args.positional().empty()) throw UsageError{TXT("brand needs the executable to brand")};
    if (args.positional().size() > 1) throw UsageError{formatted(TXT("brand takes one executable, not also %1"), {&args.positional()[1]})};
    request.executable = args.positional()[0];
    std::optional<Text> icon = args.value(TXT("icon"));
    // An empty value, as in --icon=, counts as a missing one.
    if (!icon || icon->empty()) throw UsageError{TXT("brand needs --icon FILE.ico")};
    request.icon = *icon;
    if (std::optional<Text> version = args.value(TXT("version"))) {
        try {
            request.version = VersionNumber::parse(*version);
        } catch (const Text& reason) {
            // A malformed version is a mistake in the arguments, so the parser's text is wrapped
            // in a UsageError and ends with exit status 2, not 1.
            throw UsageError{formatted(TXT("--version: %1"), {&reason})};
        }
    }
    request.name = args.value(TXT("name"));
    request.company = args.value(TXT("company"));
    request.copyright = args.value(TXT("copyright"));
    request.description = args.value(TXT("description"));
    return request;
}

void BrandCommand::run(const Arguments& args, Report& report) {
    const BrandRequest r = request(args);
    const Text& exe = r.executable;
    // The file a failure is about: the launcher copy, or the icon file while it is read.
    const Text* about = &exe;
    try {
        const ByteBuffer exeBytes = BinaryFile::read(exe);
        const PeImage image = PeImage::parse(exeBytes);
        // The launcher is checked before the icon file is opened, so an unsuitable executable is
        // refused first, whatever the icon is like.
        VersionResource version = BrandPlan::launcherVersion(image);
        about = &r.icon;
        const ByteBuffer iconBytes = BinaryFile::read(r.icon);
        const IconFile icon = IconFile::parse(iconBytes);
        about = &exe;
        const BrandPlan plan(image, std::move(version), icon, r, fileName(exe));
        {
            TemporaryCopy copy(exe);
            {
                // The update has its own block so that it is gone before the copy is read back and
                // put in place.
                ResourceUpdate update(copy.path());
                for (const ResourceEntry& resource : plan.resources()) update.put(resource);
                update.commit();
            }
            // Checked before it replaces the launcher: the update must have written every change.
            plan.verify(PeImage::parse(BinaryFile::read(copy.path())));
            copy.replaceOriginal();
        }
        report.setOutcome(TXT("branded"));
        std::vector<Text> images;
        for (const IconImage& i : icon.images()) images.push_back(IconFile::describe(i));
        report.addList(TXT("icon"), TXT("icon images"), images);
        report.add(TXT("fileVersion"), TXT("file version"), plan.version().fileVersion().text());
        report.add(TXT("productVersion"), TXT("product version"), plan.version().productVersion().text());
        report.addPairs(TXT("strings"), TXT("version strings"), plan.version().strings());
    } catch (const Text& reason) {
        throw Refusal{*about, reason};
    }
}
