/*
 * Shows the device's identity as a two-column table of property and description. The constructor
 * fills the six property captions from INFO_ROWS and leaves the descriptions empty. ShowIdentity
 * empties the table and rebuilds every row from the same table, giving each row a description with
 * that row's value in place of %1. The order of INFO_ROWS is the order of the rows on screen.
 */
#include "window/pages/BasicInfoPage.h"

#include <QVBoxLayout>

#include <array>

#include "platform/TextConversions.h"
#include "window/ControlFactory.h"
#include "window/ReportListView.h"
#include "window/ShownTexts.h"

namespace window {

namespace {

using veltrix::settings::DeviceIdentity;

// The rows in the order they are shown, each with what it shows of the identity, put in the
// place of %1 in its description.
struct InfoRow {
    // The first-column caption. QT_TRANSLATE_NOOP only marks it for translation, so this holds the
    // untranslated text.
    const char* property;
    const char* description;
    // Turns the identity into the text for %1. For the vendor row, vendorId goes through IntToHex
    // with 4, and the description puts 0x in front of the result.
    std::string (*value)(const DeviceIdentity&);
};

constexpr std::array<InfoRow, 6> INFO_ROWS = {{
    {QT_TRANSLATE_NOOP("window", "Vendor ID"), "0x%1",
     [](const DeviceIdentity& id) { return platform::IntToHex(id.vendorId, 4); }},
    {QT_TRANSLATE_NOOP("window", "Product Type"), QT_TRANSLATE_NOOP("window", "%1 Series"),
     [](const DeviceIdentity& id) { return platform::IntToHex(id.productType, 4); }},
    {QT_TRANSLATE_NOOP("window", "Product Code"), "%1",
     [](const DeviceIdentity&) { return std::string(veltrix::settings::MODEL_NAME); }},
    {QT_TRANSLATE_NOOP("window", "Hardware Version"), "%1",
     [](const DeviceIdentity& id) { return platform::IntToStr(id.hardwareVersion); }},
    {QT_TRANSLATE_NOOP("window", "Firmware Version"), "%1",
     [](const DeviceIdentity& id) { return platform::IntToStr(id.firmwareVersion); }},
    {QT_TRANSLATE_NOOP("window", "Serial Number"), "%1", veltrix::settings::SerialNumberText},
}};

// Appends a row with its property and no description; returns its index.
int AddPropertyRow(ReportListView& list, const InfoRow& row) {
    // The row count before adding is the index of the row about to be added, which ShowIdentity
    // needs to fill that row's second cell.
    const int added = list.rowCount();
    list.AddRow({QString()});
    ShowCellText(list.item(added, 0), row.property);
    return added;
}

}  // namespace

BasicInfoPage::BasicInfoPage() {
    ListViewTorvane8BasicInfo = new ReportListView(
        "ListViewTorvane8BasicInfo",
        {{QT_TRANSLATE_NOOP("window", "Property"), 250, Qt::AlignLeft | Qt::AlignVCenter},
         {QT_TRANSLATE_NOOP("window", "Description"), 350, Qt::AlignCenter}});
    for (const InfoRow& row : INFO_ROWS) {
        AddPropertyRow(*ListViewTorvane8BasicInfo, row);
    }
    NewPageColumn(this).addWidget(ListViewTorvane8BasicInfo);
}

void BasicInfoPage::ShowIdentity(const DeviceIdentity& identity) {
    // Clearing first keeps each new identity from stacking six more rows under the old ones.
    ListViewTorvane8BasicInfo->setRowCount(0);
    for (const InfoRow& row : INFO_ROWS) {
        const int added = AddPropertyRow(*ListViewTorvane8BasicInfo, row);
        auto* description = new QTableWidgetItem();
        description->setTextAlignment(Qt::AlignCenter);
        ListViewTorvane8BasicInfo->setItem(added, 1, description);
        ShowCellText(description, row.description, {QString::fromStdString(row.value(identity))});
    }
}

}  // namespace window
