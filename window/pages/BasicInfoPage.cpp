#include "window/pages/BasicInfoPage.h"

#include <QVBoxLayout>

#include <array>

#include "platform/TextConversions.h"
#include "window/ControlFactory.h"
#include "window/ReportListView.h"

namespace window {

namespace {

using veltrix::settings::DeviceIdentity;

// The rows in the order they are shown, each with what it shows of the identity.
struct InfoRow {
    const char* property;
    std::string (*description)(const DeviceIdentity&);
};

constexpr std::array<InfoRow, 6> INFO_ROWS = {{
    {"Vendor ID",
     [](const DeviceIdentity& id) { return "0x" + platform::IntToHex(id.vendorId, 4); }},
    {"Product Type",
     [](const DeviceIdentity& id) { return platform::IntToHex(id.productType, 4) + " Series"; }},
    {"Product Code",
     [](const DeviceIdentity&) { return std::string(veltrix::settings::MODEL_NAME); }},
    {"Hardware Version",
     [](const DeviceIdentity& id) { return platform::IntToStr(id.hardwareVersion); }},
    {"Firmware Version",
     [](const DeviceIdentity& id) { return platform::IntToStr(id.firmwareVersion); }},
    {"Serial Number", veltrix::settings::SerialNumberText},
}};

}  // namespace

BasicInfoPage::BasicInfoPage() {
    ListViewTorvane8BasicInfo = new ReportListView(
        "ListViewTorvane8BasicInfo", {{"Property", 250, Qt::AlignLeft | Qt::AlignVCenter},
                                      {"Description", 350, Qt::AlignCenter}});
    for (const InfoRow& row : INFO_ROWS) {
        ListViewTorvane8BasicInfo->AddRow({row.property});
    }
    NewPageColumn(this).addWidget(ListViewTorvane8BasicInfo);
}

void BasicInfoPage::ShowIdentity(const DeviceIdentity& identity) {
    ListViewTorvane8BasicInfo->setRowCount(0);
    for (const InfoRow& row : INFO_ROWS) {
        ListViewTorvane8BasicInfo->AddRow(
            {row.property, QString::fromStdString(row.description(identity))});
    }
}

}  // namespace window
