// The commands of veltrix, each given what its command line holds.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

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

struct WatchOptions {
    std::string file;
    std::vector<std::string> ports;  // none: every COM entry
    bool allSlots = false;           // every COM entry, beside the ports named
    std::string log;                 // empty: the UTC day's file in the state directory
    uint32_t retries = 1;
    uint32_t settleMs = 500;
    size_t count = 0;  // 0: until a signal
    bool json = false;
};
// The board goes to `err` (on a terminal), events with --json and the shift's counts to `out`.
ExitStatus RunWatch(Console& console, std::ostream& out, std::ostream& err,
                    const WatchOptions& options);

// The shift in the logs, as a table or CSV.
ExitStatus RunReport(Console& console, const std::vector<std::string>& logs, bool csv);

ExitStatus RunDiff(Console& console, const std::string& a, const std::string& b, bool json);

}  // namespace veltrix::cli
