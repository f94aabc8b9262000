// regaccess.exe deny|allow KEY: gives the key KEY below HKEY_LOCAL_MACHINE an empty DACL (nobody
// may read it) or no DACL at all (everybody may do anything, the state regedit needs to delete
// it). The owner may always change the DACL, so "allow" undoes "deny". Exit status 0 on success,
// 2 for bad arguments, 3 when the key cannot be opened, 4 when the DACL cannot be set.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const bool deny = std::wcscmp(argv[1], L"deny") == 0;
    if (!deny && std::wcscmp(argv[1], L"allow") != 0) return 2;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, argv[2], 0, WRITE_DAC, &key) != ERROR_SUCCESS) return 3;
    ACL empty;
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, deny ? &empty : nullptr, FALSE);
    const LONG result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? 0 : 4;
}
