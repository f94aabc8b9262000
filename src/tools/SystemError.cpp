#include "tools/SystemError.h"

#include "editions/TextFormat.h"

#include <windows.h>

#include <string>

Text SystemError::describe(const Text& what, unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    Text message(buffer ? buffer : L"", n);
    if (buffer) LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.'))
        message.pop_back();
    Text text = what;
    if (!message.empty()) text += TXT(": ") + message;
    return text + TXT(" (error ") + decimalText(static_cast<std::uint64_t>(code)) + TXT(")");
}

Text SystemError::last(const Text& what) {
    DWORD code = GetLastError();
    return describe(what, code);
}
