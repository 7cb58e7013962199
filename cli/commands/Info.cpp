// veltrix info: who each device is.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "cli/Batch.h"
#include "cli/Messages.h"
#include "cli/Reports.h"
#include "cli/commands/Commands.h"

namespace veltrix::cli {

ExitStatus RunInfo(Console& console, const PortSelection& ports, bool json) {
    const auto targets = SelectTargets(ports, console);
    // A selection that cannot be resolved is a usage error, while one that resolves to no port at
    // all means none is available.
    if (!targets) {
        return ExitStatus::Usage;
    }
    if (targets->empty()) {
        return ExitStatus::PortUnavailable;
    }
    const std::vector<DeviceResult> results = ReadBatch(*targets, console, INTERRUPTED_READS);
    if (json) {
        for (const DeviceResult& result : results) {
            console.Data(JsonLine(DeviceJsonLine(result)));
        }
    } else if (std::any_of(results.begin(), results.end(),
                           [](const DeviceResult& result) { return result.identity; })) {
        console.Data(IdentityTable(results));
    }
    // The end-of-batch report follows the data lines.
    ReportEndOfBatch(console, results, json, false);
    return BatchStatus(results);
}

}  // namespace veltrix::cli
