#include "driver/DebugLog.h"

#include "platform/Api.h"
#include "platform/StandardOutput.h"

void appendDebugLine(const Text& path, const Text& text) {
    FILE* file = api::fsopen(path.c_str(), TXT("at"), _SH_DENYNO);
    if (file == nullptr) return;
    Bytes bytes = logBytes(text);
    bytes.push_back('\n');  // text mode stores CR LF
    fwrite(bytes.data(), 1, bytes.size(), file);
    fflush(file);
    fclose(file);
}
