// The settings file reader on any text. It never throws and never crashes; a file it takes
// builds an image, and written out again it is read back as the same settings.
//
// Input: the file's text.
#include <string_view>
#include <variant>

#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "tests/fuzz/FuzzTarget.h"

using veltrix::fuzz::Require;
namespace settings = veltrix::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = settings::ReadSettingsFile(text);
    const auto* taken = std::get_if<settings::Settings>(&read);
    if (taken == nullptr) {
        return 0;
    }
    settings::BuildImage(*taken);
    const auto again =
        settings::ReadSettingsFile(settings::WriteSettingsFile(*taken, settings::DeviceIdentity{}));
    const auto* reread = std::get_if<settings::Settings>(&again);
    Require(reread != nullptr, "a file the tool writes of settings it took is taken again");
    Require(*reread == *taken, "the settings come back as they were");
    return 0;
}
