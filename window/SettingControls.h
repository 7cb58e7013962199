// Which control shows each setting, by the setting's name in the settings table. The pages add
// their controls; the transfer between the controls and the settings looks them up.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace window {

class SettingControls {
  public:
    void Add(std::string_view key, QWidget* control);
    // The control of the setting named `key`; throws std::out_of_range when there is none.
    QWidget* Control(std::string_view key) const;

  private:
    std::vector<std::pair<std::string_view, QWidget*>> controls_;
};

}  // namespace window
