#include "config/PropertiesFile.h"

#include "settings/Properties.h"

Text PropertiesFile::getFileName() { return m_fileName; }
void PropertiesFile::load() {}
void PropertiesFile::readEntries(std::FILE*, EntryList&) {}
bool PropertiesFile::isComment(const Text&) { return false; }
Text PropertiesFile::parseName(const Text& text) { return text; }
Text PropertiesFile::parseValue(const Text&) { return Text(); }
void PropertiesFile::processEntry(PropertyFileEntry&) {}
