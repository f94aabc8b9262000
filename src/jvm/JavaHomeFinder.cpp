/*
 * Gathers folders that may be Java homes from the registry, the JAVA_HOME variable and the
 * subfolders of usual install folders, and reads a home's version from its release file. Each
 * source appends to the caller's list, so the order of the calls becomes the order of the homes.
 * Neither duplicates nor the presence of a jvm.dll are checked here; JVMLocator::addHomeJvms does
 * both.
 */
#include "jvm/JavaHomeFinder.h"

#include "editions/TextFormat.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// A release file is a few lines; more than this is no release file.
constexpr std::size_t kLongestReleaseFile = 64 * 1024;

// Stops at three characters to keep "C:\" whole, since "C:" alone means the current folder of that
// drive.
Text withoutTrailingBackslashes(Text path) {
    while (path.size() > 3 && path.back() == TXT('\\')) path.pop_back();
    return path;
}

// The 64-bit view comes first, so its homes precede the 32-bit ones of the same source.
std::vector<RegistryView> viewsToRead() {
    if (Registry::hasTwoViews()) return {RegistryView::Bits64, RegistryView::Bits32};
    return {RegistryView::Own};
}

}  // namespace

// Machine-wide JavaSoft keys come first, then the machine-wide vendor keys, then the user's vendor
// keys.
void JavaHomeFinder::addRegistryHomes(HomeList& homes) const {
    const std::vector<RegistryView> views = viewsToRead();
    for (const RegistrySource& source : kJavaSoftSources) {
        for (const RegistryView view : views) WindowsRegistry(view, m_passOver).addHomes(homes, RegistryRoot::LocalMachine, source);
    }
    for (const RegistrySource& source : kVendorSources) {
        for (const RegistryView view : views) WindowsRegistry(view, m_passOver).addHomes(homes, RegistryRoot::LocalMachine, source);
    }
    // HKCU\SOFTWARE is one key in both views.
    for (const RegistrySource& source : kVendorSources) {
        WindowsRegistry(RegistryView::Own, m_passOver).addHomes(homes, RegistryRoot::CurrentUser, source);
    }
}

void JavaHomeFinder::addJavaHomeVariable(HomeList& homes) const {
    const Text value = environmentVariable(TXT("JAVA_HOME"));
    if (value.empty()) return;
    // A relative path would depend on the current folder, so it is reported, if a callback is set,
    // and not used.
    if (!isFullPath(value)) {
        if (m_passOver) m_passOver(joined({TXT("JAVA_HOME ("), value, TXT("): not a full path")}));
        return;
    }
    FoundHome found;
    // Trimmed so that "C:\jdk\" and "C:\jdk" lead to the same jvm.dll text, which is what the
    // later duplicate check compares.
    found.home = withoutTrailingBackslashes(value);
    found.source = TXT("JAVA_HOME");
    homes.push_back(std::move(found));
}

void JavaHomeFinder::addFolderHomes(HomeList& homes, const std::vector<Text>& folders) {
    for (const Text& folder : folders) {
        findEntries(folder + TXT("\\*"), [&](const FoundEntry& entry) {
            const Text name = entry.name;
            // "." and ".." would add the install folder itself and its parent as homes.
            if (!entry.isDirectory || name == TXT(".") || name == TXT("..")) return;
            FoundHome found;
            found.home = joined({folder, TXT("\\"), name});
            found.source = folder;
            // Tells addHomeJvms that the folder was only found by listing, so a missing jvm.dll is
            // logged quietly.
            found.listed = true;
            homes.push_back(std::move(found));
        });
    }
}

std::vector<Text> JavaHomeFinder::installFolders() {
    std::vector<Text> folders;
    const auto add = [&](const Text& base, const Text& below) {
        if (!isFullPath(base)) return;
        const Text folder = joined({withoutTrailingBackslashes(base), TXT("\\"), below});
        const Text key = lowercasedAscii(folder);
        // Two variables can name the same folder; compared without ASCII case, the first spelling
        // stays and the folder is listed once.
        for (const Text& seen : folders) {
            if (lowercasedAscii(seen) == key) return;
        }
        folders.push_back(folder);
    };
    for (const Char* variable : kProgramFolderVariables) {
        const Text base = environmentVariable(variable);
        for (const Char* vendor : kVendorFolders) add(base, vendor);
    }
    const Text local = environmentVariable(TXT("LOCALAPPDATA"));
    for (const Char* vendor : kVendorFolders) add(local, TXT("Programs\\") + Text(vendor));
    add(environmentVariable(TXT("USERPROFILE")), TXT(".jdks"));
    return folders;
}

// The line JAVA_VERSION="17.0.10" gives 17.0.10. An unreadable file, a missing label or an empty
// value gives an empty text, and the caller falls back to the name.
Text JavaHomeFinder::releaseVersion(const Text& home) {
    std::string bytes;
    if (!readFileStart(home + TXT("\\release"), kLongestReleaseFile, bytes)) return Text();
    // The first line that begins with the label; the value without its quotes and line end.
    static const char kLabel[] = "JAVA_VERSION=";
    // A match counts only at the start of the file or right after a newline; a longer label that
    // ends in the same text is stepped over.
    std::size_t begin = 0;
    while ((begin = bytes.find(kLabel, begin)) != std::string::npos && begin != 0 && bytes[begin - 1] != '\n') ++begin;
    if (begin == std::string::npos) return Text();
    // sizeof counts the terminating zero, hence the minus one.
    begin += sizeof kLabel - 1;
    // With no newline after the value, find gives npos, the largest size, and min picks the end of
    // the data.
    std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
    while (end > begin && (bytes[end - 1] == '\r' || bytes[end - 1] == ' ' || bytes[end - 1] == '"')) --end;
    // For an empty quoted value the trimming above has already removed both quotes, so begin
    // equals end and nothing is read.
    if (begin < end && bytes[begin] == '"') ++begin;
    Text version;
    // Going through unsigned char keeps a byte above 127 from turning into a negative value when
    // Char is wider.
    for (std::size_t i = begin; i < end; ++i) version += static_cast<Char>(static_cast<unsigned char>(bytes[i]));
    return version;
}
