// The port list's tooltip: what the system knows of a port, a line each, always as plain text.
#include <gtest/gtest.h>
#include <QTextDocument>

#include "window/PortToolTip.h"

namespace window {
namespace {

TEST(PortToolTipTest, SaysTheEntryDeviceNamesAndAdapterALineEach) {
    const vci::PortDescription adapter{
        .entry = "/dev/ttyUSB0",
        .device = "/dev/ttyUSB0",
        .byId = {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"},
        .byPath = {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"},
        .usb = vci::UsbAdapter{"FTDI", "FT232R USB UART", "A10K1234", "0403", "6001"}};
    EXPECT_EQ(PortToolTip("COM0", adapter),
              "COM0\n"
              "Entry: /dev/ttyUSB0\n"
              "Device: /dev/ttyUSB0\n"
              "By id: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0\n"
              "By path: /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0\n"
              "USB adapter: FTDI FT232R USB UART (0403:6001, serial A10K1234)");

    // A product string is the device's to choose: markup in it stays text.
    const vci::PortDescription odd{
        .entry = "/tmp/p/COM3",
        .device = "/dev/ttyUSB3",
        .usb = vci::UsbAdapter{"<b>Evil</b>", "\n<img src=x>", "", "", ""}};
    const QString tip = PortToolTip("COM3", odd);
    EXPECT_EQ(tip,
              "COM3\nEntry: /tmp/p/COM3\nDevice: /dev/ttyUSB3\n"
              "USB adapter: <b>Evil</b> \\x0A<img src=x>");
    EXPECT_FALSE(Qt::mightBeRichText(tip));
}

}  // namespace
}  // namespace window
