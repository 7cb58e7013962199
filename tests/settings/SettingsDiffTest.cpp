// Differences between two sets of settings, by key, in the file's units.
#include <gtest/gtest.h>

#include "settings/SettingsDiff.h"
#include "tests/settings/ExampleSettings.h"

namespace veltrix::settings {
namespace {

using Differences = std::vector<SettingDifference>;

// Each example set compared with itself, including raw values and custom timing, gives an empty
// list.
TEST(SettingsDiffTest, AlikeSettingsHaveNoDifferences) {
    for (const Settings& settings :
         {Settings{}, test::ChangedSettings(), test::CustomTimingSettings(), test::RawSettings()}) {
        EXPECT_EQ(DifferencesBetween(settings, settings), Differences{});
    }
}

// The differences come in the file's section and key order, not the order the fields were changed.
// Each value is in the file's units: baud rates as numbers, the identifier as hex text, and a
// length of 9 beyond its range as a RawValue.
TEST(SettingsDiffTest, EachChangedSettingShowsOldAndNewInTheFilesUnits) {
    Settings before;
    Settings after;
    after.uartBaudrate = UartBaudrate::B115200;
    after.switchMode = SwitchMode::Format;
    after.canId = 0x7AB;
    after.canIdLength = 9;
    after.canFrameInfoForwarding = true;
    EXPECT_EQ(DifferencesBetween(before, after),
              (Differences{{"conversion.mode", "transparent", "format"},
                           {"conversion.idLength", 1u, RawValue{9}},
                           {"conversion.forwardFrameInfo", false, true},
                           {"serial.baudRate", 9600u, 115200u},
                           {"can.id", "0x0", "0x7AB"}}));
}

// Turning custom timing on gives the rates no new value and the timing words no old value; the
// timing words of a new device show as hex text.
TEST(SettingsDiffTest, TheOtherPairOfRatesShowsAsNoValue) {
    Settings standard;
    Settings custom = standard;
    custom.customBitTiming = true;
    EXPECT_EQ(DifferencesBetween(standard, custom),
              (Differences{{"can.customBitTiming", false, true},
                           {"can.bitrate.arbitration", 1000000u, {}},
                           {"can.bitrate.data", 5000000u, {}},
                           {"can.bitTiming.arbitration", {}, "0x00050B2E"},
                           {"can.bitTiming.data", {}, "0x00008207"}}));
}

// ChangedSettings has two ranges. Removing the second gives each of its fields an empty new value,
// while a changed range lists only the field that changed.
TEST(SettingsDiffTest, RangesAddedRemovedOrChangedShowFieldByField) {
    Settings two = test::ChangedSettings();
    Settings one = two;
    one.filters.pop_back();
    one.filters[0].last = 0x1FF;
    EXPECT_EQ(DifferencesBetween(two, one),
              (Differences{{"filters.ranges[0].last", "0x7FF", "0x1FF"},
                           {"filters.ranges[1].port", "CAN3", {}},
                           {"filters.ranges[1].frame", "extended", {}},
                           {"filters.ranges[1].first", "0x18FF0000", {}},
                           {"filters.ranges[1].last", "0x1FFFFFFF", {}}}));
}

}  // namespace
}  // namespace veltrix::settings
