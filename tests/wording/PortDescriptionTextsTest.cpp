// What the system knows of a port, as both front ends show it: names of any bytes made printable.
#include <gtest/gtest.h>

#include "wording/PortDescriptionTexts.h"

namespace veltrix::wording {
namespace {

TEST(PortDescriptionTextsTest, AnAdapterIsNamedByWhatSysfsHas) {
    // Traced through the cases: an empty first field drops it and its space, an empty serial drops
    // ", serial …", no names at all gives "USB device", and empty ids drop the parentheses, which
    // leaves only the escaped names.
    const std::pair<vci::UsbAdapter, std::string> cases[] = {
        {{"FTDI", "FT232R USB UART", "A10K1234", "0403", "6001"},
         "FTDI FT232R USB UART (0403:6001, serial A10K1234)"},
        {{"", "CP2102 USB to UART", "", "10c4", "ea60"}, "CP2102 USB to UART (10c4:ea60)"},
        {{"", "", "", "1a86", "7523"}, "USB device (1a86:7523)"},
        {{"Evil\x1b]0;x\a", "\xff", "", "", ""}, "Evil\\x1B]0;x\\x07 \\xFF"},
    };
    for (const auto& [adapter, text] : cases) {
        EXPECT_EQ(AdapterText(adapter), text);
    }
}

// Only bytes that form valid, printable UTF-8 stay; every other byte becomes a backslash, "x" and
// two uppercase hex digits, so a newline gives \x0A.
TEST(PortDescriptionTextsTest, OnlyPrintableUtf8IsKept) {
    // A broken sequence (cut short, overlong, surrogate or a C1 control) is escaped byte by byte,
    // while a backslash already in the text is kept as it stands.
    const std::pair<std::string, std::string> cases[] = {
        {"usb-FTDI_FT232R-if00-port0", "usb-FTDI_FT232R-if00-port0"},
        {"Caf\xc3\xa9 \xe4\xb8\xb2\xe5\x8f\xa3 \xf0\x9f\x94\x8c",
         "Caf\xc3\xa9 \xe4\xb8\xb2\xe5\x8f\xa3 \xf0\x9f\x94\x8c"},
        {"line\nbreak\ttab\x7f", "line\\x0Abreak\\x09tab\\x7F"},
        {"Latin-1 caf\xe9", "Latin-1 caf\\xE9"},
        {"cut \xe4\xb8", "cut \\xE4\\xB8"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"C1 \xc2\x9b", "C1 \\xC2\\x9B"},
        {std::string("nul \0 byte", 10), "nul \\x00 byte"},
        {"\\\\.\\COM3", "\\\\.\\COM3"},
    };
    for (const auto& [text, printable] : cases) {
        // Streaming the input names the failing case in the test output.
        EXPECT_EQ(PrintableText(text), printable) << text;
    }
}

}  // namespace
}  // namespace veltrix::wording
