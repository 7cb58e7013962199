// The settings file reader on any text. It never throws and never crashes; a file it takes,
// over a new device's settings, builds an image, and written out again it names every setting
// and is read back as the same settings.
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
    const auto* taken = std::get_if<settings::NamedSettings>(&read);
    if (taken == nullptr) {
        return 0;
    }
    // Over a new device's settings, as a write puts it over a device's.
    const settings::Settings overlaid = settings::Overlaid(*taken, settings::Settings{});
    settings::BuildImage(overlaid);
    const auto again = settings::ReadSettingsFile(
        settings::WriteSettingsFile(overlaid, settings::DeviceIdentity{}));
    const auto* reread = std::get_if<settings::NamedSettings>(&again);
    Require(reread != nullptr, "a file the tool writes of settings it took is taken again");
    Require(reread->NamesAll(), "a file the tool writes names every setting");
    Require(settings::Overlaid(*reread, settings::Settings{}) == overlaid,
            "the settings come back as they were");
    return 0;
}
