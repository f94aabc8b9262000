// The configuration vocabulary: every key the launcher knows, the step that applies it and its
// place in each vocabulary.
#pragma once

#include "editions/Edition.h"

class Properties;
class PropertyFileEntry;

struct ConfigurationKey {
    const Char* name;
    void (*apply)(Properties& properties, PropertyFileEntry& entry, const Text& value);
    // 1-based place of the key in the full and in the legacy vocabulary; 0 when that vocabulary
    // lacks the key.
    unsigned char fullOrder;
    unsigned char legacyOrder;

    constexpr unsigned order(edition::Vocabulary vocabulary) const {
        return vocabulary == edition::Vocabulary::Legacy ? legacyOrder : fullOrder;
    }
};

// The number of keys `vocabulary` knows (28 full, 17 legacy).
unsigned configurationKeyCount(edition::Vocabulary vocabulary);

// The key at 1-based `position` of `vocabulary`'s order; null past its end.
const ConfigurationKey* configurationKeyAt(edition::Vocabulary vocabulary, unsigned position);

// The key named exactly `name`, case included, among those `vocabulary` knows; null for any
// other name.
const ConfigurationKey* findConfigurationKey(const Text& name, edition::Vocabulary vocabulary);
