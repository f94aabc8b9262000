/*
 * Reads a file in one call into a buffer sized beforehand, and throws the reason as text when that
 * does not work, so that the caller can add which file it was.
 */
#include "tools/BinaryFile.h"

#include <windows.h>

#include "platform/Handle.h"
#include "tools/SystemError.h"

namespace {
// Launchers and icons are far smaller; anything larger is not what the tool was given for.
const DWORD kMaxSize = 256u * 1024 * 1024;
}  // namespace

ByteBuffer BinaryFile::read(const Text& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw SystemError::last(TXT("cannot be opened"));
    DWORD high = 0;
    DWORD size = GetFileSize(file.get(), &high);
    // INVALID_FILE_SIZE can also be the low half of a real size, so the last error has to tell a
    // failure from that case.
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) throw SystemError::last(TXT("cannot be read"));
    if (high != 0 || size > kMaxSize) throw Text(TXT("is too large"));
    ByteBuffer bytes(size);
    DWORD done = 0;
    if (size && (!ReadFile(file.get(), bytes.data(), size, &done, nullptr) || done != size))
        throw SystemError::last(TXT("cannot be read"));
    return bytes;
}
