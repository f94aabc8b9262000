#include "tools/TemporaryCopy.h"

#include <windows.h>

#include "tools/SystemError.h"

TemporaryCopy::TemporaryCopy(const Text& original) : m_original(original) {
    wchar_t full[MAX_PATH], *name = nullptr;
    DWORD n = GetFullPathNameW(original.c_str(), MAX_PATH, full, &name);
    if (n == 0 || n >= MAX_PATH || name == nullptr) throw SystemError::last(TXT("its folder cannot be found"));
    Text folder(full, name - full);
    wchar_t temporary[MAX_PATH];
    // GetTempFileNameW creates the empty file, so the name stays ours until the copy lands on it.
    if (!GetTempFileNameW(folder.c_str(), L"brd", 0, temporary))
        throw SystemError::last(TXT("no temporary file can be made beside it"));
    m_path = temporary;
    if (!CopyFileW(original.c_str(), m_path.c_str(), FALSE)) {
        Text reason = SystemError::last(TXT("cannot be copied to %1"), {&m_path});
        DeleteFileW(m_path.c_str());
        m_path.clear();
        throw reason;
    }
}

TemporaryCopy::~TemporaryCopy() {
    if (!m_path.empty()) DeleteFileW(m_path.c_str());
}

void TemporaryCopy::replaceOriginal() {
    if (!MoveFileExW(m_path.c_str(), m_original.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw SystemError::last(TXT("cannot be replaced by its branded copy %1"), {&m_path});
    m_path.clear();
}
