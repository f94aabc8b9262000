// Applying the configuration file in its six passes around the JVM selection. Apart from the
// reading and the single entries (PropertiesFile.cpp), so that a program that only reads
// configuration files (the companion tool) links no JVM selection.
#include "config/PropertiesFile.h"

#include "base/Guards.h"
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

void Properties::load() {
    guardReplacing(TXT("Error loading properties."), [&] {
        PropertiesFile file(*this);
        file.load();
    });
}
