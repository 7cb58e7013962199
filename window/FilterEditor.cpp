// The filter list editor of the main window: adding, deleting and enabling filter rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

#include "platform/MessageBox.h"
#include "protocol/ParameterImage.h"
#include "window/FieldText.h"
#include "window/ReportListView.h"
#include "window/UnitCANConfig.h"
#include "window/transfer/Identifiers.h"

namespace {

// The device's parameter image has room for this many filters.
constexpr int MAX_FILTER_ROWS = static_cast<int>(veltrix::protocol::FILTER_SLOTS);

// Gives transfer's prefixed hexadecimal text as a QString for the list cells.
QString PrefixedHex8(uint32_t value) {
    return QString::fromStdString(window::transfer::PrefixedHex8(value));
}

}  // namespace

void TFormCANConfig::FilterIDAdd() {
    const uint32_t start = window::HexFieldValue(EditTorvane8StartID);
    const uint32_t end = window::HexFieldValue(EditTorvane8EndID);
    // The list is full when its rows fill every filter slot of the image.
    if (ListViewTorvane8FrameID->rowCount() >= MAX_FILTER_ROWS) {
        platform::WarningBox("All the filter has been used!", "Waring");
        return;
    }
    // Both bounds are masked with the mask of the selected frame type before they are compared.
    // The masked values are also the ones listed.
    const uint32_t mask =
        window::transfer::IdentifierMask(ComboBoxTorvane8FrameType->currentIndex());
    const uint32_t maskedStart = start & mask;
    const uint32_t maskedEnd = end & mask;
    // Equal bounds pass, giving a range of one identifier.
    if (maskedStart > maskedEnd) {
        platform::WarningBox("Start ID must be smaller than End ID!", "Warning");
        return;
    }
    // The cell texts follow the column order: port, frame type, start, end.
    const QStringList entry = {ComboBoxTorvane8Port->currentText(),
                               ComboBoxTorvane8FrameType->currentText(), PrefixedHex8(maskedStart),
                               PrefixedHex8(maskedEnd)};
    // A row with identical texts already listed makes the add do nothing, without a warning.
    for (int row = 0; row < ListViewTorvane8FrameID->rowCount(); ++row) {
        if (ListViewTorvane8FrameID->RowTexts(row) == entry) {
            return;
        }
    }
    ListViewTorvane8FrameID->AddRow(entry);
}

void TFormCANConfig::FilterIDDelete() {
    window::ReportListView* list = ListViewTorvane8FrameID;
    // Updates are turned off while rows go, so the list repaints once at the end.
    list->setUpdatesEnabled(false);
    // The loop walks from the last row back, so removing a row does not shift the rows still to be
    // checked.
    for (int row = list->rowCount() - 1; row >= 0; --row) {
        if (list->selectionModel()->isRowSelected(row, QModelIndex())) {
            list->removeRow(row);
        }
    }
    list->setUpdatesEnabled(true);
}

void TFormCANConfig::FilterEnableApply() {
    const bool enabled = CheckBoxTorvane8FilterEnable->isChecked();
    // The list and every control that edits it follow the tick box.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ListViewTorvane8FrameID, ComboBoxTorvane8Port, ComboBoxTorvane8FrameType,
             EditTorvane8StartID, EditTorvane8EndID, ButtonTorvane8FilterIDAdd,
             ButtonTorvane8FilterIDDelete}) {
        control->setEnabled(enabled);
    }
}

void TFormCANConfig::RefillTorvane8Port() {
    ComboBoxTorvane8Port->clear();
    // The item data is the port number.
    ComboBoxTorvane8Port->addItem("CAN0", 0);
    ComboBoxTorvane8Port->addItem("CAN1", 1);
    // After a refill, CAN1 is selected.
    ComboBoxTorvane8Port->setCurrentIndex(1);
}
