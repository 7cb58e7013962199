// SHA-256, through libgcrypt.
#pragma once

#include <string>
#include <string_view>

namespace veltrix::station {

// In lower-case hexadecimal, 64 digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace veltrix::station
