// The ports a command is to work on: those named, and with --all every port that opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "cli/PortArguments.h"

namespace veltrix::cli {

struct PortSelection {
    std::vector<std::string> names;
    bool all = false;
};

// Each port once. Nothing (after saying why) when a name is no port or nothing is named; none
// when --all finds no port that opens.
std::optional<std::vector<PortTarget>> SelectTargets(const PortSelection& selection,
                                                     Console& console);

}  // namespace veltrix::cli
