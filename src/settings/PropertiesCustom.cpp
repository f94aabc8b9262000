#include "settings/PropertiesCustom.h"

#include "base/Guards.h"

bool PropertiesCustom::isLauncherProperty(const Text& entryText) {
    return guardReplacing(TXT("Error checking if a property is custom."), [&] {
        // Only the prefix counts, case included; the rest need not be a known key.
        return entryText.size() >= 5 && entryText.compare(0, 5, TXT("velto")) == 0;
    });
}
