// The window keeps file paths as UTF-8 text, as Qt gives them. std::filesystem reads a plain
// std::string in the system's narrow code page, which on Windows is not UTF-8: a folder with
// Chinese characters would not be found. These two cross that edge by UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string>

namespace window {

inline std::filesystem::path PathOfText(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string TextOfPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace window
