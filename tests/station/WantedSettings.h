// The settings that the production line's tests give every unit.
#pragma once

#include "settings/ImageMapping.h"
#include "sim/SimulatedDevice.h"

namespace veltrix::test {

// The factory's, at another serial baud rate.
inline settings::Settings WantedSettings() {
    settings::Settings wanted = settings::LoadSettings(sim::FactoryImage());
    wanted.uartBaudrate = settings::UartBaudrate::B57600;
    return wanted;
}

}  // namespace veltrix::test
