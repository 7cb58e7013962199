// Page "基本信息": the device's identity, as the last read found it.
#pragma once

#include <QWidget>

#include "settings/DeviceIdentity.h"

namespace window {

class ReportListView;

class BasicInfoPage : public QWidget {
    Q_OBJECT

  public:
    BasicInfoPage();

    ReportListView* ListViewTorvane8BasicInfo;

    // Rebuilds the rows with the identity's descriptions.
    void ShowIdentity(const veltrix::settings::DeviceIdentity& identity);
};

}  // namespace window
