// The production line on Windows: not there, and said so.
#include "cli/Messages.h"
#include "cli/commands/Commands.h"

namespace veltrix::cli {

ExitStatus RunWatch(Console& console, std::ostream&, std::ostream&, const WatchOptions&) {
    console.Error(STATION_LINUX_ONLY);
    return ExitStatus::Usage;
}

ExitStatus RunReport(Console& console, const std::vector<std::string>&, bool) {
    console.Error(STATION_LINUX_ONLY);
    return ExitStatus::Usage;
}

}  // namespace veltrix::cli
