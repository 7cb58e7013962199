// Settings files as the window opens and saves them: chosen in a file dialog that starts in the
// folder used last (at first the user's home); a file that cannot be read, is refused or cannot
// be written is told in one warning box that names the file, the setting and why.
#pragma once

#include <optional>
#include <string>

#include "platform/FileDialog.h"
#include "settings/DeviceIdentity.h"
#include "settings/NamedSettings.h"

namespace window {

struct OpenedSettings {
    std::string path;
    veltrix::settings::NamedSettings settings;  // a file may name only some settings
};

class SettingsFiles {
  public:
    // The settings of a file the user chooses; nothing when the user cancels or it is refused.
    std::optional<OpenedSettings> Open(const char* caption);
    // The settings of the file at `path`, read and checked whole as Open does; nothing, after the
    // same warning box, when it cannot be read or is refused.
    static std::optional<OpenedSettings> Read(const std::string& path);

    // Writes the settings whole to a file the user chooses, with the device's identity when they
    // come from a device. Settings that Open would refuse are not saved: the box says why. The
    // file written; nothing when the user cancelled or it was not written.
    std::optional<std::string> Save(const veltrix::settings::Settings& settings,
                                    const std::optional<veltrix::settings::DeviceIdentity>& device);

  private:
    std::string Choose(platform::FileDialogKind kind, const char* caption);

    std::string folder_;
};

}  // namespace window
