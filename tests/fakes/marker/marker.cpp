// marker.dll: no exports; its loading is recorded as "marker loaded" (see StandinRecord.h).
#include <windows.h>

#include "StandinRecord.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) standin::record("marker", "loaded");
    return TRUE;
}
