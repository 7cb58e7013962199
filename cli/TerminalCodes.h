// The escape sequences of lines redrawn in place and coloured, on a terminal that takes them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace veltrix::cli {

inline constexpr char CLEAR_TO_END[] = "\r\x1b[J";
inline constexpr char GREEN[] = "\x1b[32m";
inline constexpr char RED[] = "\x1b[31m";
inline constexpr char YELLOW[] = "\x1b[33m";
inline constexpr char PLAIN[] = "\x1b[0m";

inline std::string CursorUp(size_t lines) {
    char up[32];
    std::snprintf(up, sizeof up, "\x1b[%zuA", lines);
    return up;
}

// `text` in `colour` when colours are on.
inline std::string Coloured(const std::string& text, const char* colour, bool colours) {
    return colours ? colour + text + PLAIN : text;
}

}  // namespace veltrix::cli
