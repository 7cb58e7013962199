// veltrix ports: the COM numbers that open now (or, with --present, whose entry exists), and the
// device each leads to.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "channel/Channels.h"
#include "cli/Messages.h"
#include "cli/PortProbe.h"
#include "cli/Reports.h"
#include "cli/TextTable.h"
#include "cli/commands/Commands.h"

namespace veltrix::cli {

namespace {

// The device behind an entry, links followed; the entry itself when it leads nowhere.
std::string DeviceBehind(const std::string& entry) {
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(entry, error);
    return error ? entry : device.string();
}

}  // namespace

ExitStatus RunPorts(Console& console, bool present, bool json) {
    const std::vector<int32_t> channels = present ? PortsPresent() : PortsThatOpen();
    if (json) {
        nlohmann::ordered_json ports = nlohmann::ordered_json::array();
        for (const int32_t channel : channels) {
            const std::string entry = vci::PortPathOf(channel);
            ports.push_back({{"port", ComName(channel)},
                             {"number", channel},
                             {"entry", entry},
                             {"device", DeviceBehind(entry)}});
        }
        console.Data(JsonLine({{"ports", ports}}));
        return ExitStatus::Done;
    }
    if (channels.empty()) {
        console.Note(present ? NO_PORTS_PRESENT : NO_PORTS_FOUND);
        return ExitStatus::Done;
    }
    std::vector<TableRow> rows{{"port", "entry", "device"}};
    for (const int32_t channel : channels) {
        const std::string entry = vci::PortPathOf(channel);
        rows.push_back({ComName(channel), entry, DeviceBehind(entry)});
    }
    console.Data(TextTable(rows));
    return ExitStatus::Done;
}

}  // namespace veltrix::cli
