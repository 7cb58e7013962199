// A slot of the production line as the window shows it: its port's name, its state in large
// type on the state's colour (green PASS, red FAIL, the window's own otherwise), the unit's
// serial number once read, and why a unit failed.
#pragma once

#include <QFrame>

#include "station/StationEvents.h"

class QLabel;

namespace window {

class SlotTile : public QFrame {
  public:
    explicit SlotTile(const QString& portName);

    QLabel* PortName;
    QLabel* State;
    QLabel* SerialNumber;
    QLabel* Reason;

    void Show(const veltrix::station::SlotStatus& status);
};

}  // namespace window
