#include "window/Texts.h"

namespace window::texts {

std::string FiltersBeyondImage(size_t stated, size_t held) {
    const std::string slots = std::to_string(held);
    return "The device reported " + std::to_string(stated) +
           " filters, but its parameters have room for " + slots + ": only the first " + slots +
           " were loaded.";
}

std::string FileFailure(const char* headline, const std::string& file, const std::string& setting,
                        const std::string& reason) {
    std::string text = headline;
    const std::pair<const char*, const std::string&> lines[] = {
        {"File: ", file}, {"Setting: ", setting}, {"Reason: ", reason}};
    for (const auto& [label, value] : lines) {
        if (!value.empty()) {
            text += "\n";
            text += label;
            text += value;
        }
    }
    return text;
}

std::string ComparedWithDevice(int channel, const std::string& serialNumber) {
    return "COM" + std::to_string(channel) + " (" + serialNumber +
           ") as last read, against the window:";
}

std::string ComparedWithFile(const std::string& file) {
    return file + " against the window:";
}

}  // namespace window::texts
