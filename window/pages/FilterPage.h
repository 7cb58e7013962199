// Page "滤波参数": the filter list with its editor, and "Filter Enable".
#pragma once

#include <QWidget>

#include <vector>

#include "settings/Settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace window {

class ReportListView;
class SettingControls;

class FilterPage : public QWidget {
    Q_OBJECT

  public:
    explicit FilterPage(SettingControls& controls);

    ReportListView* ListViewTorvane8FrameID;
    QComboBox* ComboBoxTorvane8FrameType;
    QLineEdit* EditTorvane8StartID;
    QLineEdit* EditTorvane8EndID;
    QComboBox* ComboBoxTorvane8Port;  // hidden: every added row is CAN1's
    QPushButton* ButtonTorvane8FilterIDAdd;
    QPushButton* ButtonTorvane8FilterIDDelete;
    QCheckBox* CheckBoxTorvane8FilterEnable;

    // The editor's controls are enabled exactly while "Filter Enable" is ticked.
    void FilterEnableApply();
    // Runs FilterEnableApply: on every change of "Filter Enable", and of either forwarding option
    // of the conversion page.
    void CheckBoxTorvane8FilterEnableClick(QObject* Sender);
    // Offers CAN0 and CAN1, with CAN1 selected.
    void RefillPortList();

    void ShowFilters(const std::vector<veltrix::settings::FilterEntry>& filters);
    std::vector<veltrix::settings::FilterEntry> Filters() const;

  private:
    void ButtonTorvane8FilterIDAddClick(QObject* Sender);
    void ButtonTorvane8FilterIDDeleteClick(QObject* Sender);
    // Appends the range the inputs describe, or tells why not; a text that does not convert
    // throws platform::EConvertError.
    void FilterIDAdd();
    // Removes every selected row.
    void FilterIDDelete();
    void AppendRow(const veltrix::settings::FilterEntry& entry);
};

}  // namespace window
