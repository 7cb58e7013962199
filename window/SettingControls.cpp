/*
 * Keeps key and control pairs in the order they are added, and finds a control by a linear search
 * over them.
 */
#include "window/SettingControls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace window {

void SettingControls::Add(std::string_view key, QWidget* control) {
    // The key is kept as a string_view, so the text it views must outlive this object. A duplicate
    // key is stored too, but lookup finds only the first.
    controls_.emplace_back(key, control);
}

QWidget* SettingControls::Control(std::string_view key) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [key](const auto& each) { return each.first == key; });
    if (found == controls_.end()) {
        throw std::out_of_range("no control shows the setting " + std::string(key));
    }
    return found->second;
}

}  // namespace window
