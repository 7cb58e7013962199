// veltrix ports: the COM numbers that open now (or, with --present, whose entry exists), the
// device each leads to, and what the system knows of it: which adapter is which.
#include <nlohmann/json.hpp>

#include "channel/Channels.h"
#include "channel/PortDescription.h"
#include "cli/Messages.h"
#include "cli/PortProbe.h"
#include "cli/Reports.h"
#include "cli/TextTable.h"
#include "cli/commands/Commands.h"
#include "wording/PortDescriptionTexts.h"

namespace veltrix::cli {

namespace {

// A cell of the table: printable, and "-" for nothing, so that every line has every column.
std::string Cell(const std::string& text) {
    return text.empty() ? "-" : wording::PrintableText(text);
}

std::string Cell(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    return Cell(joined);
}

nlohmann::ordered_json UsbJson(const std::optional<vci::UsbAdapter>& usb) {
    if (!usb) {
        return nullptr;
    }
    const auto value = [](const std::string& text) -> nlohmann::ordered_json {
        return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
    };
    return {{"manufacturer", value(usb->manufacturer)},
            {"product", value(usb->product)},
            {"serial", value(usb->serial)},
            {"vendorId", value(usb->vendorId)},
            {"productId", value(usb->productId)}};
}

}  // namespace

ExitStatus RunPorts(Console& console, bool present, bool json) {
    const std::vector<int32_t> channels = present ? PortsPresent() : PortsThatOpen();
    std::vector<vci::PortDescription> ports;
    for (const int32_t channel : channels) {
        ports.push_back(vci::DescribePort(vci::PortPathOf(channel)));
        // The device behind an entry that leads nowhere is the entry itself, as it always was.
        if (ports.back().device.empty()) {
            ports.back().device = ports.back().entry;
        }
    }
    if (json) {
        nlohmann::ordered_json listed = nlohmann::ordered_json::array();
        for (size_t i = 0; i < ports.size(); ++i) {
            listed.push_back({{"port", ComName(channels[i])},
                              {"number", channels[i]},
                              {"entry", ports[i].entry},
                              {"device", ports[i].device},
                              {"byId", ports[i].byId},
                              {"byPath", ports[i].byPath},
                              {"usb", UsbJson(ports[i].usb)}});
        }
        console.Data(JsonLine({{"ports", listed}}));
        return ExitStatus::Done;
    }
    if (channels.empty()) {
        console.Note(present ? NO_PORTS_PRESENT : NO_PORTS_FOUND);
        return ExitStatus::Done;
    }
    std::vector<TableRow> rows{{"port", "entry", "device", "by-id", "by-path", "adapter"}};
    for (size_t i = 0; i < ports.size(); ++i) {
        rows.push_back({ComName(channels[i]), Cell(ports[i].entry), Cell(ports[i].device),
                        Cell(ports[i].byId), Cell(ports[i].byPath),
                        ports[i].usb ? wording::AdapterText(*ports[i].usb) : "-"});
    }
    console.Data(TextTable(rows));
    return ExitStatus::Done;
}

}  // namespace veltrix::cli
