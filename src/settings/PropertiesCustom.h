// Tells launcher entries (text beginning with "velto") from custom entries.
#pragma once

#include "editions/Edition.h"

class PropertiesCustom {
public:
    virtual ~PropertiesCustom() = default;
    static bool isLauncherProperty(const Text& entryText);
};
