// Settings as both front ends show them.
#include <gtest/gtest.h>

#include "wording/SettingTexts.h"

namespace veltrix::wording {
namespace {

using settings::RawValue;
using settings::SettingValue;

// The one spelling of values that the command line's diff and the window's comparison share.
TEST(SettingTextsTest, ValuesAreSpelledAsTheFileHoldsThem) {
    const std::pair<SettingValue, std::string> cases[] = {
        {SettingValue{}, "(none)"},
        {std::string("RS232"), "RS232"},
        {uint32_t{115200}, "115200"},
        {uint32_t{4294967295}, "4294967295"},
        {true, "true"},
        {false, "false"},
        {RawValue{255}, "raw 255"},
        {settings::HexText(0x7AB), "0x7AB"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ValueText(value), text);
    }
}

}  // namespace
}  // namespace veltrix::wording
