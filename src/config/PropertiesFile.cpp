#include "config/PropertiesFile.h"

#include "base/Guards.h"
#include "config/ConfigurationKeys.h"
#include "config/LineReader.h"
#include "config/PropertyValueVariables.h"
#include "config/Trim.h"
#include "editions/TextFormat.h"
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

bool PropertiesFile::readEntries(std::FILE* file, EntryList& entries, TextEncoding* encoding) {
    LineReader reader(file);
    if (encoding != nullptr) *encoding = reader.encoding();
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

// ---------------------------------------------------------------- applying one entry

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
