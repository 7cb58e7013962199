#include "window/PortToolTip.h"

#include <QComboBox>

#include "channel/Channels.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "wording/PortDescriptionTexts.h"

namespace window {

QString PortToolTip(const QString& port, const vci::PortDescription& description) {
    // The port's name comes first: a tooltip whose first line looks like markup is shown as rich
    // text, and the names that follow come from the system, in any bytes.
    QString tip = port;
    const auto addLine = [&tip](const char* label, const std::string& value) {
        if (!value.empty()) {
            tip += "\n" + Translated(label) +
                   QString::fromUtf8(veltrix::wording::PrintableText(value));
        }
    };
    addLine(texts::PORT_TIP_ENTRY, description.entry);
    addLine(texts::PORT_TIP_DEVICE, description.device);
    for (const std::string& name : description.byId) {
        addLine(texts::PORT_TIP_BY_ID, name);
    }
    for (const std::string& name : description.byPath) {
        addLine(texts::PORT_TIP_BY_PATH, name);
    }
    if (description.usb) {
        addLine(texts::PORT_TIP_USB, veltrix::wording::AdapterText(*description.usb));
    }
    return tip;
}

void ShowPortToolTips(QComboBox& ports) {
    for (int item = 0; item < ports.count(); ++item) {
        const QVariant channel = ports.itemData(item);
        if (channel.isValid()) {
            ports.setItemData(item,
                              PortToolTip(ports.itemText(item),
                                          vci::DescribePort(vci::PortPathOf(channel.toInt()))),
                              Qt::ToolTipRole);
        }
    }
}

}  // namespace window
