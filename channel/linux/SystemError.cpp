/*
 * Exposes errno and copies strerror's text into the caller's buffer, truncated to fit.
 */
#include "channel/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vci {

int LastSystemError() {
    return errno;
}

const char* SystemErrorText(int error, std::span<char> text) {
    std::snprintf(text.data(), text.size(), "%s", std::strerror(error));
    return text.data();
}

}  // namespace vci
