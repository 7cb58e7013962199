// What a refused file holds, as a refusal shows it: values and keys as JSON text, escaped and
// short, whatever their size or depth, so that a file from anyone can neither flood a message nor
// steer the terminal that shows it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace veltrix::settings {

// "9601", "\"mark\"", "{\"first\":\"0x100\",\"last\":\"0xFF\"}": compact JSON, cut with "..."
// beyond a few dozen characters.
std::string FoundText(const nlohmann::json& value);

// The path of `key` inside `parent`: "serial.baudRate". A key that JSON text would escape or
// shorten, or that holds a dot and would read as two keys, is shown as that text, quotes and all.
std::string ChildPath(const std::string& parent, std::string_view key);

}  // namespace veltrix::settings
