// Finds, reads and applies the configuration file beside the executable.
#pragma once

#include "config/TextDecoding.h"

#include "config/PropertyFileEntry.h"
#include "editions/Edition.h"

#include <cstdio>
#include <vector>

class Properties;

using EntryList = std::vector<PropertyFileEntry>;

class PropertiesFile {
public:
    explicit PropertiesFile(Properties& properties) : m_properties(properties) {}
    virtual ~PropertiesFile() = default;
    PropertiesFile(const PropertiesFile&) = delete;
    PropertiesFile& operator=(const PropertiesFile&) = delete;

    // Computes, stores and returns the configuration file's path ("-Custom.lap" when it opens,
    // else ".lap", in place of an ".exe" extension of any case).
    Text getFileName();
    // Reads the file and applies its entries in six passes around the JVM selection. Reports its
    // failures itself (the process ends).
    void load();
    // Reads every physical line of `file` (a stream of bytes, decoded and split by LineReader)
    // and appends the resulting entries. False, with nothing appended, for a stream larger than
    // LineReader::kMaxFileSize.
    static bool readEntries(std::FILE* file, EntryList& entries, TextEncoding* encoding = nullptr);
    // True for a trimmed line that starts with "#".
    static bool isComment(const Text& line);
    // The text before the first "="; the whole text when there is none.
    static Text parseName(const Text& text);
    // The text after the first "="; empty when there is none.
    static Text parseValue(const Text& text);
    // Applies one entry to the settings.
    void processEntry(PropertyFileEntry& entry);

private:
    Text m_fileName;
    Properties& m_properties;  // not owned
};
