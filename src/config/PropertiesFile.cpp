#include "config/PropertiesFile.h"

#include "config/PropertyValueVariables.h"
#include "config/SharedFile.h"
#include "config/Trim.h"
#include "driver/DebugLog.h"
#include "driver/Guards.h"
#include "editions/ConfigurationKeys.h"
#include "editions/TextFormat.h"
#include "jvm/JVMLocator.h"
#include "settings/Properties.h"
#include "settings/PropertiesCustom.h"

#include <utility>

namespace {

// A longer physical line is cut here; the rest of it is read as the following line(s).
constexpr std::size_t kMaxLineLength = 4999;

// The bytes of the stream as characters under the text-mode rules: a carriage return right before
// a line feed is dropped and a byte 0x1A ends the text. Each byte is the character of the same
// value (ISO 8859-1 in the wide edition, the byte itself in the narrow one); a byte-order mark is
// ordinary text. Reads in blocks, so the cost stays linear in the file's size.
class CharacterSource {
public:
    static constexpr int kEnd = -1;

    explicit CharacterSource(std::FILE* file) : m_file(file) {}

    int next() {
        if (m_lookahead != kNone) {
            const int c = m_lookahead;
            m_lookahead = kNone;
            return c;
        }
        return decode();
    }

    int peek() {
        if (m_lookahead == kNone) m_lookahead = decode();
        return m_lookahead;
    }

private:
    static constexpr int kNone = -2;

    int decode() {
        if (m_ended) return kEnd;
        const int b = takeByte();
        if (b == kEnd || b == 0x1A) {
            m_ended = true;
            return kEnd;
        }
        if (b == '\r' && peekByte() == '\n') return takeByte();
        return b;
    }

    int peekByte() {
        if (m_position == m_length) {
            m_length = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
            m_position = 0;
            if (m_length == 0) return kEnd;
        }
        return m_buffer[m_position];
    }

    int takeByte() {
        const int b = peekByte();
        if (b != kEnd) ++m_position;
        return b;
    }

    std::FILE* m_file;
    unsigned char m_buffer[1 << 16];
    std::size_t m_position = 0;
    std::size_t m_length = 0;
    int m_lookahead = kNone;
    bool m_ended = false;
};

// One physical line without its line feed; false at the end of the text with nothing read.
bool readPhysicalLine(CharacterSource& source, Text& line) {
    line.clear();
    int c = source.next();
    if (c == CharacterSource::kEnd) return false;
    while (c != CharacterSource::kEnd && c != '\n') {
        line += static_cast<Char>(static_cast<unsigned char>(c));
        if (line.size() == kMaxLineLength) {
            // A line of exactly the maximum still owns its line feed.
            if (source.peek() == '\n') source.next();
            break;
        }
        c = source.next();
    }
    return true;
}

// ---------------------------------------------------------------- the key table

using edition::ConfigKey;

struct KeyDescriptor {
    ConfigKey key;
    const Char* name;
    void (*apply)(Properties& properties, PropertyFileEntry& entry, const Text& value);
};

// One row per key, in the order of ConfigKey. Which rows an edition knows, and in which order it
// matches them, is edition::kKnownConfigKeys.
constexpr KeyDescriptor kKeyTable[] = {
    {ConfigKey::JvmPath, TXT("velto.jvm.path"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomJvmPath(v); }},
    {ConfigKey::JavaHomePath, TXT("velto.java.home.path"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomJavaHomePath(v); }},
    {ConfigKey::JavaBundle, TXT("velto.java.bundle"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setJavaBundle(v); }},
    {ConfigKey::BinJvmDir, TXT("velto.bin.jvm.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setCustomBinJvmDir(v); }},
    {ConfigKey::MinJavaVersion, TXT("velto.min.java.version"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMinJavaVersion(v); }},
    {ConfigKey::MaxJavaVersion, TXT("velto.max.java.version"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMaxJavaVersion(v); }},
    {ConfigKey::MainClass, TXT("velto.main.class"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMainClass(v); }},
    {ConfigKey::MainArgument, TXT("velto.main.argument"),
     [](Properties& p, PropertyFileEntry& e, const Text& v) {
         e.m_value = v;
         p.setMainArgument(e);
     }},
    {ConfigKey::WorkingDir, TXT("velto.working.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setWorkingDir(v); }},
    {ConfigKey::Splash, TXT("velto.splash"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setSplashFile(v); }},
    {ConfigKey::TrapConsoleCtrl, TXT("velto.trap.console.ctrl"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setTrapConsoleCtrl(v); }},
    {ConfigKey::SyspropProcessId, TXT("velto.sysprop.process.id"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addProcessIdProperty(v); }},
    {ConfigKey::DebugFile, TXT("velto.debug.file"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setDebugFile(v); }},
    {ConfigKey::ClasspathJarsDir, TXT("velto.classpath.jars.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addJarsDirectory(v, false); }},
    {ConfigKey::ClasspathJarsDirRecursive, TXT("velto.classpath.jars.dir.recursive"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addJarsDirectory(v, true); }},
    {ConfigKey::LibraryPathDir, TXT("velto.library.path.dir"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addLibraryPathDirectory(v, false); }},
    {ConfigKey::LibraryPathDirRecursive, TXT("velto.library.path.dir.recursive"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.addLibraryPathDirectory(v, true); }},
    {ConfigKey::MemoryCheckLimits, TXT("velto.memory.check.limits"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryCheckLimits(v); }},
    {ConfigKey::MemoryMaxAvailablePercent, TXT("velto.memory.max.available.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxAvailablePercent(v); }},
    {ConfigKey::MemoryMaxTotalPercent, TXT("velto.memory.max.total.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxTotalPercent(v); }},
    {ConfigKey::MemoryMaxUpperLimit, TXT("velto.memory.max.upper.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxUpperLimit(v); }},
    {ConfigKey::MemoryMaxLowerLimit, TXT("velto.memory.max.lower.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryMaxLowerLimit(v); }},
    {ConfigKey::MemoryInitAvailablePercent, TXT("velto.memory.init.available.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitAvailablePercent(v); }},
    {ConfigKey::MemoryInitTotalPercent, TXT("velto.memory.init.total.percent"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitTotalPercent(v); }},
    {ConfigKey::MemoryInitUpperLimit, TXT("velto.memory.init.upper.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitUpperLimit(v); }},
    {ConfigKey::MemoryInitLowerLimit, TXT("velto.memory.init.lower.limit"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setMemoryInitLowerLimit(v); }},
    {ConfigKey::ErrorDefaultText, TXT("velto.error.default.text"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setErrorDefaultText(v); }},
    {ConfigKey::ErrorShowDetail, TXT("velto.error.show.detail"),
     [](Properties& p, PropertyFileEntry&, const Text& v) { p.setErrorShowDetail(isTrue(v)); }},
};

constexpr bool rowsFollowTheKeys() {
    if (sizeof(kKeyTable) / sizeof(kKeyTable[0]) != edition::kConfigKeyCount) return false;
    for (unsigned i = 0; i < edition::kConfigKeyCount; ++i) {
        if (static_cast<unsigned>(kKeyTable[i].key) != i) return false;
    }
    return true;
}
static_assert(rowsFollowTheKeys(), "one row per key, in the order of ConfigKey");

// The descriptor whose name is exactly `name`, among the keys this edition knows; null otherwise.
const KeyDescriptor* findKey(const Text& name) {
    for (const ConfigKey key : edition::kKnownConfigKeys) {
        const KeyDescriptor& descriptor = kKeyTable[static_cast<unsigned>(key)];
        if (name == descriptor.name) return &descriptor;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- finding and reading the file

Text PropertiesFile::getFileName() {
    return guardReplacing(TXT("Error getting configuration file name."), [&] {
        const Text& exe = m_properties.getFullPathAndNameOfExe();
        Text base = exe;
        const auto dot = exe.rfind(TXT('.'));
        if (dot != Text::npos && dot > 0 && uppercasedAscii(exe.substr(dot)) == TXT(".EXE")) base = exe.substr(0, dot);
        // Exactly one file is read: a custom file that opens replaces the plain one entirely.
        const Text custom = base + TXT("-Custom.lap");
        m_fileName = openSharedForReading(custom) ? custom : base + TXT(".lap");
        if constexpr (edition::kPrintConfigFileName) writeStandardOutput(m_fileName);
        return m_fileName;
    });
}

void PropertiesFile::readEntries(std::FILE* file, EntryList& entries) {
    CharacterSource source(file);
    std::uint32_t lineCounter = 0;
    bool continuing = false;
    Text pending;
    std::uint32_t pendingStart = 0;
    Text line;
    while (readPhysicalLine(source, line)) {
        ++lineCounter;
        line = trim(line);
        // Blank and comment lines may stand inside a continued entry; they are left out of it.
        if (line.empty() || isComment(line)) continue;
        bool continues = false;
        if constexpr (edition::kContinuationLines) {
            if (line.back() == TXT('^')) {
                line.pop_back();
                line = trim(line);
                continues = true;
            }
        }
        if (!continuing) pendingStart = lineCounter;
        pending += line;
        if (!continues) {
            entries.emplace_back(pendingStart, pending);
            pending.clear();
        }
        continuing = continues;
    }
    // A continuation on the last line still yields its entry.
    if (continuing) entries.emplace_back(pendingStart, pending);
}

bool PropertiesFile::isComment(const Text& line) { return !line.empty() && line[0] == TXT('#'); }

Text PropertiesFile::parseName(const Text& text) {
    return guardReplacing(TXT("Error parsing property name in file."), [&] { return text.substr(0, text.find(TXT('='))); });
}

Text PropertiesFile::parseValue(const Text& text) {
    return guardReplacing(TXT("Error parsing property value in file."), [&] {
        // A text without "=" is a bare name: its value is empty.
        const auto equals = text.find(TXT('='));
        return equals == Text::npos ? Text() : text.substr(equals + 1);
    });
}

// ---------------------------------------------------------------- applying the entries

void PropertiesFile::load() {
    guardPassThrough(TXT("Error loading properties from configuration file."), [&] {
        EntryList entries;
        {
            const Stream file = openSharedForReading(getFileName());
            if (!file) throw Text(TXT("Could not open file ")) + getFileName();
            readEntries(file.get(), entries);
        }

        const PropertyValueVariables variables(m_properties);
        const PropertiesCustom custom;
        // Tested on each entry's text as it stands when the pass reaches it: processing an entry
        // resolves its references in place.
        enum class References { None, Early, Late };
        const auto runPass = [&](bool launcherEntries, References references) {
            for (PropertyFileEntry& entry : entries) {
                if (custom.isLauncherProperty(entry.m_text) != launcherEntries) continue;
                References found = References::None;
                if (variables.hasLateVariables(entry.m_text)) found = References::Late;
                else if (variables.hasVariables(entry.m_text)) found = References::Early;
                if (found == references) processEntry(entry);
            }
        };
        runPass(true, References::None);
        runPass(true, References::Early);
        runPass(false, References::None);
        runPass(false, References::Early);

        // The settings only refer to the record: it lives until the process ends.
        JVMLocator locator(m_properties);
        m_properties.setChosenJvm(locator.findMostAppropriateJvm());

        runPass(true, References::Late);
        runPass(false, References::Late);
    });
}

void PropertiesFile::processEntry(PropertyFileEntry& entry) {
    guardReplacing(TXT("Error processing property."), [&] {
        const PropertyValueVariables variables(m_properties);
        variables.resolve(entry.m_text);
        const Text name = trim(parseName(entry.m_text));
        const Text value = trim(parseValue(entry.m_text));
        // An option line goes to the JVM whole, unsplit.
        if (Properties::isJavaSystemProperty(entry.m_text)) {
            m_properties.addJavaSystemProperty(entry.m_text);
            return;
        }
        // Unknown names are ignored without a word: misspelt keys and custom entries alike.
        if (const KeyDescriptor* key = findKey(name)) key->apply(m_properties, entry, value);
    });
}
