#include "channel/SystemError.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace vci {

int LastSystemError() {
    return static_cast<int>(::GetLastError());
}

const char* SystemErrorText(int error, std::span<char> text) {
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
    if (length == 0) {
        std::snprintf(text.data(), text.size(), "error %d", error);
        return text.data();
    }
    // The system's texts end in a full stop and a line break; a trace line has neither.
    size_t end = std::strlen(text.data());
    while (end > 0 && std::strchr(" .\r\n", text[end - 1]) != nullptr) {
        --end;
    }
    text[end] = '\0';
    return text.data();
}

}  // namespace vci
