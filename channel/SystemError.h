// The error codes of the platform's calls, as the channel layer keeps and spells them.
#pragma once

#include <span>

namespace vci {

// The code of the platform call that just failed: errno, or GetLastError() on Windows.
int LastSystemError();

// That code's text, such as "No such file or directory", cut to fit `text` (never empty) and
// always terminated; returns `text`.
const char* SystemErrorText(int error, std::span<char> text);

}  // namespace vci
