// The settings to and from the controls that show them: lists by position, edits by their text,
// tick boxes by their state. Texts convert here, in the order of the settings table, with the
// conversion error of the first one that does not.
#pragma once

#include "settings/NamedSettings.h"

namespace window {

class SettingControls;

enum class SettingsShown {
    InUse,  // as a load shows them: the bit-rate pair not in use keeps what its controls hold
    All,    // every control, both bit-rate pairs too
};

// Sets the controls of the settings named, leaving the others as they are; a value beyond its
// list leaves that list without a selection. Setting a tick box runs its handler when its state
// changes.
void ShowSettings(const SettingControls& controls, const veltrix::settings::NamedSettings& settings,
                  SettingsShown shown = SettingsShown::InUse);

// The settings the controls hold, filters aside. A list without a selection gives 0xFF; the
// bit-rate pair not in use is not read. Throws platform::EConvertError.
veltrix::settings::Settings ReadSettings(const SettingControls& controls);

}  // namespace window
