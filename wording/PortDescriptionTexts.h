// What the system knows of a port, as both front ends show it beside the port's name.
#pragma once

#include <string>
#include <string_view>

#include "channel/PortDescription.h"

namespace veltrix::wording {

// "FTDI FT232R USB UART (0403:6001, serial A10K1234)": what sysfs says of the USB device, in
// printable text; parts it does not have are left out.
std::string AdapterText(const vci::UsbAdapter& adapter);

// Names and texts from the system as they can be shown on a terminal or in a window: control
// characters and bytes that are not UTF-8 become \xNN; everything else is kept.
std::string PrintableText(std::string_view text);

}  // namespace veltrix::wording
