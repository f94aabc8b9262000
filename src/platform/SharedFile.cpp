#include "platform/SharedFile.h"

#include "platform/Api.h"

namespace {

bool isRegularFile(std::FILE* file, struct _stat64& status) {
    return _fstat64(_fileno(file), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

}  // namespace

Stream openSharedForReading(const Text& path) {
    // Binary mode: the reader applies the text-mode rules itself, the same way in both editions.
    Stream stream(api::fsopen(path.c_str(), TXT("rb"), _SH_DENYNO));
    struct _stat64 status = {};
    if (stream && !isRegularFile(stream.get(), status)) stream.reset();
    return stream;
}

std::uint64_t fileSize(std::FILE* file) {
    struct _stat64 status = {};
    return isRegularFile(file, status) && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}
