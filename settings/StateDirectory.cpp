/*
 * Resolves the per-user state directory from environment variables: a variable counts only when it
 * is set, non-empty and absolute, and the first usable one gets a veltrix subdirectory appended.
 */
#include "settings/StateDirectory.h"

#include <cstdlib>

namespace veltrix::settings {

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') {
        return std::nullopt;
    }
    const std::filesystem::path path(value);
    // A relative value such as "state" is treated like an unset one.
    return path.is_absolute() ? std::optional(path) : std::nullopt;
}

std::optional<std::filesystem::path> StateDirectory() {
#if defined(_WIN32)
    std::optional<std::filesystem::path> state = AbsoluteFromEnvironment("LOCALAPPDATA");
    if (!state) {
        return std::nullopt;
    }
#else
    std::optional<std::filesystem::path> state = AbsoluteFromEnvironment("XDG_STATE_HOME");
    if (!state) {
        const std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME");
        if (!home) {
            return std::nullopt;
        }
        // With HOME=/home/a and no usable XDG_STATE_HOME, the result becomes
        // /home/a/.local/state/veltrix.
        state = *home / ".local" / "state";
    }
#endif
    return *state / "veltrix";
}

}  // namespace veltrix::settings
