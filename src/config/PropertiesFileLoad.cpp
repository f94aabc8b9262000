// Applying the configuration file in its six passes around the JVM selection. Apart from the
// reading and the single entries (PropertiesFile.cpp), so that a program that only reads
// configuration files (the companion tool) links no JVM selection.
#include "config/PropertiesFile.h"

#include "base/Guards.h"
#include "config/LineReader.h"
#include "config/PropertyValueVariables.h"
#include "jvm/JVMLocator.h"
#include "platform/SharedFile.h"
#include "settings/Properties.h"
#include "settings/PropertiesCustom.h"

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

void Properties::load() {
    guardReplacing(TXT("Error loading properties."), [&] {
        PropertiesFile file(*this);
        file.load();
    });
}
