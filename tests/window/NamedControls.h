// The window's controls by name: each carries the name it is known by as its object name. A name
// that no control of the kind asked for carries ends the test that asked, saying which.
#pragma once

#include <QObject>
#include <QWidget>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrix::test {

template <typename T>
T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(name);
    if (control == nullptr) {
        throw std::invalid_argument(std::string("no ") + T::staticMetaObject.className() +
                                    " named " + name);
    }
    return control;
}

// Whether each named control is enabled, in the order of the names.
inline std::vector<bool> EnabledStates(const QObject& window,
                                       std::initializer_list<const char*> names) {
    std::vector<bool> enabled;
    for (const char* name : names) {
        enabled.push_back(Control<QWidget>(window, name)->isEnabled());
    }
    return enabled;
}

}  // namespace veltrix::test
