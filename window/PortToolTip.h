// The tooltips of the port list's items: which adapter each port is.
#pragma once

#include <QString>

#include "channel/PortDescription.h"

class QComboBox;

namespace window {

// "COM3", then the entry, the device, its /dev/serial names and its USB adapter, a line each
// where the system knows them, labelled in the language loaded.
QString PortToolTip(const QString& port, const vci::PortDescription& description);

// Gives each item of the port list (its data the channel) its tooltip, looked up now; again after
// the language has changed.
void ShowPortToolTips(QComboBox& ports);

}  // namespace window
