/*
 * Edits the filter list. The page has a table of port, frame type and ID range, an editor that
 * adds a range through settings::AddFilter, a delete for the selected rows, and the Filter Enable
 * box that switches the editor on and off. Each cell keeps its number under VALUE_ROLE beside its
 * text, so Filters reads the table back as entries without parsing text. ShowFilters fills the
 * table from entries; FilterIDAdd goes through Filters, so AddFilter judges a new range against
 * the rows shown.
 */
#include "window/pages/FilterPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

#include "platform/HandlerConnection.h"
#include "platform/MessageBox.h"
#include "platform/TextConversions.h"
#include "settings/FilterRules.h"
#include "window/ControlFactory.h"
#include "window/ReportListView.h"
#include "window/SettingControls.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"

namespace window {

namespace {

using veltrix::settings::FilterEntry;
using veltrix::settings::FrameType;

// A row's caption names its port; ports without a caption show none.
constexpr std::array<const char*, 4> PORT_CAPTIONS = {
    QT_TRANSLATE_NOOP("window", "CAN0"), QT_TRANSLATE_NOOP("window", "CAN1"),
    QT_TRANSLATE_NOOP("window", "CAN2"), QT_TRANSLATE_NOOP("window", "CAN3")};
// The ports the hidden list offers, and the one it selects.
constexpr int OFFERED_PORTS = 2;
// RefillPortList selects this index. Since item n carries port n as its data, every added row gets
// port 1.
constexpr int ADDED_PORT = 1;
// The frame type list and the rows both show these.
constexpr std::array<const char*, 2> FRAME_TYPE_TEXTS = {
    QT_TRANSLATE_NOOP("window", "Standard Frame"), QT_TRANSLATE_NOOP("window", "Extend   Frame")};
// These are indices into both FRAME_TYPE_TEXTS and the frame type list, whose items are added in
// this order.
constexpr int STANDARD_FRAME = 0;
constexpr int EXTENDED_FRAME = 1;

// The row's columns, each holding its value beside its text.
enum Column { PortColumn, FrameTypeColumn, FirstColumn, LastColumn };
// Qt::UserRole is the first role free for an application's own data, so the number does not clash
// with the display text.
constexpr int VALUE_ROLE = Qt::UserRole;

QString PortCaption(uint8_t port) {
    return port < PORT_CAPTIONS.size() ? PORT_CAPTIONS[port] : "";
}

QString PrefixedHex8(uint32_t value) {
    return QString::fromStdString("0x" + platform::IntToHex(value, 8));
}

}  // namespace

FilterPage::FilterPage(SettingControls& controls) {
    auto* column = new QVBoxLayout(this);

    QGridLayout& list = AddGroup(*column, QT_TRANSLATE_NOOP("window", "Filter Frame ID List"));
    ListViewTorvane8FrameID = new ReportListView(
        "ListViewTorvane8FrameID",
        {{QT_TRANSLATE_NOOP("window", "Port"), 100, Qt::AlignLeft | Qt::AlignVCenter},
         {QT_TRANSLATE_NOOP("window", "Frame Type"), 150, Qt::AlignCenter},
         {QT_TRANSLATE_NOOP("window", "Start ID"), 150, Qt::AlignCenter},
         {QT_TRANSLATE_NOOP("window", "End ID"), 150, Qt::AlignCenter}});
    // Extended selection lets several rows be picked at once, and FilterIDDelete removes all of
    // them together.
    ListViewTorvane8FrameID->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addWidget(ListViewTorvane8FrameID, 0, 0);

    auto* newFilter = new QGridLayout();
    column->addLayout(newFilter);
    ComboBoxTorvane8FrameType =
        NewList("ComboBoxTorvane8FrameType",
                {FRAME_TYPE_TEXTS[STANDARD_FRAME], FRAME_TYPE_TEXTS[EXTENDED_FRAME]});
    ComboBoxTorvane8FrameType->setCurrentIndex(STANDARD_FRAME);
    AddLabelled(*newFilter, 0, 0, QT_TRANSLATE_NOOP("window", "Frame Type:"),
                ComboBoxTorvane8FrameType);
    // The start and end fields begin as 00000000 and FFFFFFFF, so pressing Add without editing
    // gives the range covering every 32-bit value.
    EditTorvane8StartID = NewEdit("EditTorvane8StartID", "00000000");
    AddLabelled(*newFilter, 0, 2, QT_TRANSLATE_NOOP("window", "Start ID: 0x     "),
                EditTorvane8StartID);
    EditTorvane8EndID = NewEdit("EditTorvane8EndID", "FFFFFFFF");
    AddLabelled(*newFilter, 0, 4, QT_TRANSLATE_NOOP("window", "End ID: 0x     "),
                EditTorvane8EndID);

    auto* buttons = new QGridLayout();
    column->addLayout(buttons);
    CheckBoxTorvane8FilterEnable =
        NewCheckBox("CheckBoxTorvane8FilterEnable", QT_TRANSLATE_NOOP("window", "Filter Enable"));
    buttons->addWidget(CheckBoxTorvane8FilterEnable, 0, 0);
    ComboBoxTorvane8Port = NewList("ComboBoxTorvane8Port", {});
    RefillPortList();
    HideWithLabel(ComboBoxTorvane8Port,
                  AddLabelled(*buttons, 0, 1, QT_TRANSLATE_NOOP("window", "Port:     "),
                              ComboBoxTorvane8Port));
    // Column 3 takes the spare width, which pushes Add and Delete to the right end of the row.
    buttons->setColumnStretch(3, 1);
    ButtonTorvane8FilterIDAdd =
        NewButton("ButtonTorvane8FilterIDAdd", QT_TRANSLATE_NOOP("window", "Add"));
    buttons->addWidget(ButtonTorvane8FilterIDAdd, 0, 4);
    ButtonTorvane8FilterIDDelete =
        NewButton("ButtonTorvane8FilterIDDelete", QT_TRANSLATE_NOOP("window", "Delete"));
    buttons->addWidget(ButtonTorvane8FilterIDDelete, 0, 5);

    using platform::ConnectHandler;
    ConnectHandler(CheckBoxTorvane8FilterEnable, &QCheckBox::toggled, this,
                   &FilterPage::CheckBoxTorvane8FilterEnableClick);
    ConnectHandler(ButtonTorvane8FilterIDAdd, &QPushButton::clicked, this,
                   &FilterPage::ButtonTorvane8FilterIDAddClick);
    ConnectHandler(ButtonTorvane8FilterIDDelete, &QPushButton::clicked, this,
                   &FilterPage::ButtonTorvane8FilterIDDeleteClick);

    controls.Add("filters.enabled", CheckBoxTorvane8FilterEnable);
}

void FilterPage::CheckBoxTorvane8FilterEnableClick(QObject* /*Sender*/) {
    FilterEnableApply();
}

void FilterPage::ButtonTorvane8FilterIDAddClick(QObject* /*Sender*/) {
    FilterIDAdd();
}

void FilterPage::ButtonTorvane8FilterIDDeleteClick(QObject* /*Sender*/) {
    FilterIDDelete();
}

void FilterPage::FilterIDAdd() {
    // The port is the item data that RefillPortList stored, not the caption. Any frame index other
    // than STANDARD_FRAME counts as extended. Both ID texts go through HexFieldToInt before
    // anything is checked.
    const FilterEntry candidate{static_cast<uint8_t>(ComboBoxTorvane8Port->currentData().toInt()),
                                ComboBoxTorvane8FrameType->currentIndex() == STANDARD_FRAME
                                    ? FrameType::Standard
                                    : FrameType::Extended,
                                platform::HexFieldToInt(EditTorvane8StartID->text().toStdString()),
                                platform::HexFieldToInt(EditTorvane8EndID->text().toStdString())};
    // The new range is judged against the rows as shown, including rows added or deleted since the
    // last ShowFilters.
    std::vector<FilterEntry> filters = Filters();
    switch (veltrix::settings::AddFilter(filters, candidate)) {
        case veltrix::settings::FilterAddition::Added:
            // A row is appended only on Added, and it is taken from the vector's last entry as
            // AddFilter left it.
            AppendRow(filters.back());
            break;
        // Full and Reversed each show a warning and leave the table unchanged.
        case veltrix::settings::FilterAddition::Full:
            platform::WarningBox(TranslatedUtf8(texts::FILTER_LIST_FULL),
                                 TranslatedUtf8(texts::WARING_CAPTION));
            break;
        case veltrix::settings::FilterAddition::Reversed:
            platform::WarningBox(TranslatedUtf8(texts::FILTER_RANGE_REVERSED),
                                 TranslatedUtf8(texts::WARNING_CAPTION));
            break;
        // A duplicate is dropped without a message.
        case veltrix::settings::FilterAddition::Duplicate:
            break;
    }
}

void FilterPage::FilterIDDelete() {
    ReportListView* list = ListViewTorvane8FrameID;
    // Painting is held off while rows are removed, so the table redraws once at the end instead of
    // after each removal.
    list->setUpdatesEnabled(false);
    // Walking from the last row down keeps the indices of rows not yet checked. Walking upward
    // with rows 1 and 2 selected, removing row 1 would move row 2 into index 1, which the loop has
    // already passed, so that row would stay.
    for (int row = list->rowCount() - 1; row >= 0; --row) {
        if (list->selectionModel()->isRowSelected(row, QModelIndex())) {
            list->removeRow(row);
        }
    }
    list->setUpdatesEnabled(true);
}

void FilterPage::FilterEnableApply() {
    const bool enabled = CheckBoxTorvane8FilterEnable->isChecked();
    // The hidden port list is switched too, along with the table and both buttons. The constructor
    // does not call this, so the first toggle sets the state.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ListViewTorvane8FrameID, ComboBoxTorvane8Port, ComboBoxTorvane8FrameType,
             EditTorvane8StartID, EditTorvane8EndID, ButtonTorvane8FilterIDAdd,
             ButtonTorvane8FilterIDDelete}) {
        control->setEnabled(enabled);
    }
}

void FilterPage::RefillPortList() {
    ComboBoxTorvane8Port->clear();
    for (int port = 0; port < OFFERED_PORTS; ++port) {
        // Each item carries its port number as data, which FilterIDAdd reads back.
        ComboBoxTorvane8Port->addItem(PORT_CAPTIONS[static_cast<size_t>(port)], port);
    }
    ComboBoxTorvane8Port->setCurrentIndex(ADDED_PORT);
}

void FilterPage::ShowFilters(const std::vector<FilterEntry>& filters) {
    // After the old rows are cleared, entries are shown as given, without AddFilter's checks.
    ListViewTorvane8FrameID->setRowCount(0);
    for (const FilterEntry& entry : filters) {
        AppendRow(entry);
    }
}

std::vector<FilterEntry> FilterPage::Filters() const {
    std::vector<FilterEntry> filters;
    const ReportListView* list = ListViewTorvane8FrameID;
    const auto value = [list](int row, Column column) {
        // Every row made by AppendRow has an item with a value in all four columns, so each lookup
        // finds its data.
        return list->item(row, column)->data(VALUE_ROLE).toUInt();
    };
    for (int row = 0; row < list->rowCount(); ++row) {
        filters.push_back({static_cast<uint8_t>(value(row, PortColumn)),
                           static_cast<FrameType>(value(row, FrameTypeColumn)),
                           value(row, FirstColumn), value(row, LastColumn)});
    }
    return filters;
}

void FilterPage::AppendRow(const FilterEntry& entry) {
    const bool standard = entry.frameType == FrameType::Standard;
    // Taken before AddRow, the count is the new row's index.
    const int row = ListViewTorvane8FrameID->rowCount();
    ListViewTorvane8FrameID->AddRow(
        {PortCaption(entry.port), QString(), PrefixedHex8(entry.first), PrefixedHex8(entry.last)});
    ShowCellText(ListViewTorvane8FrameID->item(row, FrameTypeColumn),
                 FRAME_TYPE_TEXTS[standard ? STANDARD_FRAME : EXTENDED_FRAME]);
    // A row holds what it shows: a port without a caption is port 0, a frame type that is not
    // standard is extended.
    const uint32_t values[] = {
        entry.port < PORT_CAPTIONS.size() ? entry.port : 0u,
        static_cast<uint32_t>(standard ? FrameType::Standard : FrameType::Extended), entry.first,
        entry.last};
    // The Column values double as indices into values, so the enum order must match the order of
    // that array and of the cells given to AddRow.
    for (int column = PortColumn; column <= LastColumn; ++column) {
        ListViewTorvane8FrameID->item(row, column)->setData(VALUE_ROLE, values[column]);
    }
}

}  // namespace window
