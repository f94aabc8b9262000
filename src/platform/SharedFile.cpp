#include "platform/SharedFile.h"

#include "platform/Api.h"

Stream openSharedForReading(const Text& path) {
    // Binary mode: the reader applies the text-mode rules itself, the same way in both editions.
    return Stream(api::fsopen(path.c_str(), TXT("rb"), _SH_DENYNO));
}
