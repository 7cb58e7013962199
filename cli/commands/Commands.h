// The commands of veltrix, each given what its command line holds.
#pragma once

#include <string>

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/PortSelection.h"

namespace veltrix::cli {

// present: the ports whose entry exists, none opened; otherwise those that open.
ExitStatus RunPorts(Console& console, bool present, bool json);
ExitStatus RunInfo(Console& console, const PortSelection& ports, bool json);
ExitStatus RunRead(Console& console, const PortSelection& ports, const std::string& output,
                   bool json);

struct WriteOptions {
    std::string file;
    PortSelection ports;
    bool dryRun = false;
    bool force = false;
    bool noBackup = false;
    bool json = false;
};
ExitStatus RunWrite(Console& console, const WriteOptions& options);

ExitStatus RunDiff(Console& console, const std::string& a, const std::string& b, bool json);

}  // namespace veltrix::cli
