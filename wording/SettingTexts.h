// Settings as people read them, where the command line and the window show the same thing: a
// setting's value in a difference, and why a settings file was refused or could not be read or
// written.
#pragma once

#include <string>
#include <system_error>

#include "settings/FileAccess.h"
#include "settings/FileProblem.h"
#include "settings/SettingValues.h"

namespace veltrix::wording {

// A value where it is shown as text, in a table or a difference: "115200", "RS232", "0x7FF",
// "true", "raw 255", or NO_VALUE.
inline constexpr char NO_VALUE[] = "(none)";
std::string ValueText(const settings::SettingValue& value);

// Why `problem` refused the file: "9601 is not allowed; allowed: 1200, 2400, ...".
std::string FileProblemReason(const settings::FileProblem& problem);
// One line: the file, the setting's path, and why: "a.json: serial.baudRate: 9601 is not
// allowed; allowed: 1200, 2400, ...".
std::string FileProblemText(const std::string& file, const settings::FileProblem& problem);
// Why a file could not be read: "a directory, not a file".
std::string ReadFailureText(const settings::FileText& file);
// Why a file could not be written: the system's words, or plainer ones where they mislead: "the
// disk is full".
std::string WriteErrorText(const std::error_code& error);

}  // namespace veltrix::wording
