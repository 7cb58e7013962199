// Every setting of the table, each at a value other than a new device's, through the image and a
// settings file and back: a setting added to the table is held to both without a test listing it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/ImageMapping.h"
#include "settings/SettingValues.h"
#include "settings/SettingsFile.h"
#include "tests/support/EverySetting.h"

namespace veltrix::settings {
namespace {

// In the file's units, the pair of rates not in use taking no part.
std::vector<std::string> Spelled(const Settings& settings) {
    std::vector<std::string> spelled;
    for (const KeyedValue& each : ValuesOf(settings)) {
        spelled.push_back(each.key + " = " + ValueJson(each.value).dump());
    }
    return spelled;
}

class TableWalkTest : public ::testing::TestWithParam<bool> {
  protected:
    const Settings changed_ = test::EverySettingChanged(GetParam());
};

// Only what cannot differ stays: a list of one item, the pair of rates out of use, and the choice
// of rates where it is a new device's.
TEST_P(TableWalkTest, EverySettingDiffersFromANewDevicesWhereItCan) {
    std::vector<std::string_view> canStay = {KeyOf(&Settings::customBitTiming)};
    ForEachSetting([&](const auto& setting) {
        if constexpr (requires { setting.items; }) {
            if (setting.items.size() == 1) {
                canStay.push_back(setting.key);
            }
        }
    });
    const std::vector<KeyedValue> fresh = ValuesOf(Settings{}, protocol::FILTER_SLOTS);
    const std::vector<KeyedValue> walked = ValuesOf(changed_);
    ASSERT_EQ(fresh.size(), walked.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        const bool mayStay =
            std::holds_alternative<std::monostate>(walked[i].value) ||
            std::find(canStay.begin(), canStay.end(), walked[i].key) != canStay.end();
        EXPECT_TRUE(fresh[i].value != walked[i].value || mayStay) << walked[i].key;
    }
}

TEST_P(TableWalkTest, EverySettingGoesThroughTheImageAndBack) {
    EXPECT_EQ(Spelled(LoadSettings(BuildImage(changed_))), Spelled(changed_));
}

TEST_P(TableWalkTest, EverySettingGoesThroughAFileAndBack) {
    const auto read = ReadSettingsFile(WriteSettingsFile(changed_, std::nullopt));
    ASSERT_TRUE(std::holds_alternative<NamedSettings>(read));
    const NamedSettings& named = std::get<NamedSettings>(read);
    EXPECT_TRUE(named.NamesAll());
    EXPECT_EQ(Spelled(named.settings), Spelled(changed_));
    EXPECT_EQ(BuildImage(named.settings), BuildImage(changed_));
}

INSTANTIATE_TEST_SUITE_P(Rates, TableWalkTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "CustomBitTiming" : "StandardRates";
});

// What no list holds travels as {"raw": N}, byte for byte.
TEST(TableWalkTest, EveryValueBeyondItsListGoesThroughTheImageAndAFileAsItIs) {
    const protocol::ParameterImage image = BuildImage(test::EverySettingBeyondItsList());
    const auto read = ReadSettingsFile(WriteSettingsFile(LoadSettings(image), std::nullopt));
    ASSERT_TRUE(std::holds_alternative<NamedSettings>(read));
    EXPECT_EQ(BuildImage(std::get<NamedSettings>(read).settings), image);
}

}  // namespace
}  // namespace veltrix::settings
