#include "config/PropertiesFile.h"

#include "base/Guards.h"
#include "config/ConfigurationKeys.h"
#include "config/LineReader.h"
#include "config/PropertyValueVariables.h"
#include "config/Trim.h"
#include "editions/TextFormat.h"
#include "jvm/JVMLocator.h"
#include "platform/SharedFile.h"
#include "platform/StandardOutput.h"
#include "settings/Properties.h"
#include "settings/PropertiesCustom.h"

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

bool PropertiesFile::readEntries(std::FILE* file, EntryList& entries) {
    LineReader reader(file);
    if (reader.tooLarge()) return false;
    std::uint32_t lineCounter = 0;
    bool continuing = false;
    Text pending;
    std::uint32_t pendingStart = 0;
    Text line;
    while (reader.readLine(line)) {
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
    return true;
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
            if (!file) throw Text(TXT("Could not open file ") + getFileName());
            static_assert(LineReader::kMaxFileSize == 16 * 1024 * 1024, "the message names the limit");
            if (!readEntries(file.get(), entries)) {
                throw Text(TXT("The configuration file is larger than 16 MB: ") + getFileName());
            }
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

        // FindClass of an empty name would fail with nothing to tell why; a key misspelt, or hidden
        // behind a byte-order mark on the first line, is the usual cause.
        if constexpr (edition::kRequiresMainClass) {
            if (m_properties.getMainClass().empty()) {
                throw Text(TXT("No main class: the configuration file has no velto.main.class entry, or an empty "
                               "one: ") + getFileName());
            }
        }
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
        if (const ConfigurationKey* key = findConfigurationKey(name, edition::kVocabulary)) {
            key->apply(m_properties, entry, value);
        }
    });
}
