/*
 * Gathers the named ports and, with --all, adds every COM port that opens. It then hands them all
 * to TargetsOf, which drops duplicates, so a port both named and found appears once. Each error is
 * told through the console.
 */
#include "cli/PortSelection.h"

#include "cli/Messages.h"
#include "cli/PortProbe.h"

namespace veltrix::cli {

std::optional<std::vector<PortTarget>> SelectTargets(const PortSelection& selection,
                                                     Console& console) {
    std::vector<std::string> names = selection.names;
    if (selection.all) {
        for (const int32_t channel : PortsThatOpen()) {
            names.push_back(ComName(channel));
        }
        // Reached only when nothing was named and no port opened. An empty list, not nothing,
        // separates "none found" from a usage error.
        if (names.empty()) {
            console.Error(NO_PORTS_FOUND);
            return std::vector<PortTarget>{};
        }
    }
    if (names.empty()) {
        console.Error("Name at least one PORT, or --all.");
        return std::nullopt;
    }
    auto targets = TargetsOf(names);
    if (const std::string* wrong = std::get_if<std::string>(&targets)) {
        // The message reads, for example, "foo: no port; name one as COM3, ...".
        console.Error(*wrong + NO_PORT_NAMED);
        return std::nullopt;
    }
    return std::get<std::vector<PortTarget>>(targets);
}

}  // namespace veltrix::cli
