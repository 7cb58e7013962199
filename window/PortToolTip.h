// The tooltip of an item of the port list: which adapter the port is.
#pragma once

#include <QString>

#include "channel/PortDescription.h"

namespace window {

// "COM3", then the entry, the device, its /dev/serial names and its USB adapter, a line each
// where the system knows them.
QString PortToolTip(const QString& port, const vci::PortDescription& description);

}  // namespace window
