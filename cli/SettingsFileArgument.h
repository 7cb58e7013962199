// The settings file a command writes, read whole and checked before any device is touched.
#pragma once

#include <string>
#include <variant>

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "settings/NamedSettings.h"

namespace veltrix::cli {

// The settings it names, or, after saying why, the status to end with: Usage when it cannot be
// read, FileInvalid when it is refused.
std::variant<settings::NamedSettings, ExitStatus> ReadSettingsFileArgument(Console& console,
                                                                           const std::string& path);

}  // namespace veltrix::cli
