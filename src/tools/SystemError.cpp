#include "tools/SystemError.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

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
    const Text separator = message.empty() ? Text() : Text(TXT(": ")), number = decimalText(static_cast<std::uint64_t>(code));
    return formatted(TXT("%1%2%3 (error %4)"), {&what, &separator, &message, &number});
}

Text SystemError::last(const Text& what) {
    DWORD code = GetLastError();
    return describe(what, code);
}
