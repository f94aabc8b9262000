#include "tools/SystemError.h"

#include "editions/TextFormat.h"
#include "tools/Joined.h"

#include <windows.h>

#include <string>

Text SystemError::describe(unsigned long code, const Char* what, std::initializer_list<const Text*> arguments) {
    wchar_t* buffer = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    Text message(buffer ? buffer : L"", n);
    if (buffer) LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                                message.back() == L'.'))
        message.pop_back();
    const Text done = formatted(what, arguments), separator = message.empty() ? Text() : Text(TXT(": ")),
               number = decimalText(static_cast<std::uint64_t>(code));
    return formatted(TXT("%1%2%3 (error %4)"), {&done, &separator, &message, &number});
}

Text SystemError::last(const Char* what, std::initializer_list<const Text*> arguments) {
    DWORD code = GetLastError();
    return describe(code, what, arguments);
}
