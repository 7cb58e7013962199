// The File menu's production line: its box, and the port list kept clear of the line's ports.
#include <QComboBox>

#include "window/UnitCANConfig.h"
#include "window/UnitProductionLine.h"

void TFormCANConfig::ProductionLine1Click(QObject* /*Sender*/) {
    if (ProductionLineBox == nullptr) {
        ProductionLineBox = new TProductionLineBox(this, settingsFiles_);
        // The list leaves out the line's ports while it runs and shows them again after. An open
        // port is never one of them, and the list stays as it is while a port is open.
        connect(ProductionLineBox, &TProductionLineBox::StationSlotsChanged, this, [this] {
            if (!RS232Opened) {
                ListOpenablePorts(NamedChannel());
            }
        });
    }
    ProductionLineBox->show();
    ProductionLineBox->raise();
    ProductionLineBox->activateWindow();
}
