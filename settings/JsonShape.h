// A settings file's JSON before its values are looked at: how deep it nests, and whether an object
// names a key twice. The parser would let both pass: it keeps the last of two equal keys, and a
// deep enough value overflows the stack of whatever walks it.
#pragma once

#include <optional>
#include <string_view>

#include "settings/FileProblem.h"

namespace veltrix::settings {

// The first problem of shape; nothing when there is none, or when the text is no JSON at all (the
// parser says where).
std::optional<FileProblem> ShapeProblem(std::string_view text);

}  // namespace veltrix::settings
