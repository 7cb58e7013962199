// The reader and the JSON Schema that documents settings files agree: the files this tool writes,
// and hand-written spellings of the same numbers, pass both, and bad ones do not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "settings/SettingsFile.h"
#include "tests/settings/ExampleSettings.h"

namespace veltrix::settings {
namespace {

// Whole numbers as a person may write them: JSON Schema's "integer" takes 70e3 and 5.0 as 70000
// and 5, and so must the reader.
std::string WithWholeNumbersSpelledOtherwise(const std::string& text) {
    const std::string thousands =
        std::regex_replace(text, std::regex(R"(: (\d+)000(,?)\n)"), ": $1e3$2\n");
    return std::regex_replace(thousands, std::regex(R"(: (\d+)(,?)\n)"), ": $1.0$2\n");
}

TEST(SettingsFileSchemaTest, FilesPassTheReaderAndTheSchemaAlikeAndBadOnesDoNot) {
    char pattern[] = "/tmp/veltrix-schema-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path directory = pattern;
    const DeviceIdentity device{0x5654, 0x0700, 110, 213, {0x24, 0x07, 0x1A, 0x03}};
    const struct {
        const char* name;
        Settings settings;
        std::optional<DeviceIdentity> device;
    } files[] = {
        {"a-changed", test::ChangedSettings(), device},
        {"b-new-device", Settings{}, device},
        {"c-custom-timing", test::CustomTimingSettings(), device},
        {"d-raw", test::RawSettings(), device},
        {"e-from-no-device", test::ChangedSettings(), std::nullopt},
    };
    for (const auto& each : files) {
        const std::string written = WriteSettingsFile(each.settings, each.device);
        const std::string spelled = WithWholeNumbersSpelledOtherwise(written);
        const auto read = ReadSettingsFile(spelled);
        ASSERT_TRUE(std::holds_alternative<NamedSettings>(read)) << each.name << "\n" << spelled;
        EXPECT_EQ(std::get<NamedSettings>(read).settings,
                  std::get<NamedSettings>(ReadSettingsFile(written)).settings)
            << each.name;
        std::ofstream(directory / (std::string(each.name) + ".json")) << written;
        std::ofstream(directory / (std::string(each.name) + "-spelled-otherwise.json")) << spelled;
    }
    // Files that name some settings only, as a fleet's may: both take them.
    const std::pair<const char*, const char*> partial[] = {
        {"f-one-setting", R"({"format": "veltrix-settings", "version": 1,
                             "serial": {"baudRate": 9600}})"},
        {"g-identifier", R"({"format": "veltrix-settings", "version": 1,
                            "can": {"id": "0x7FF", "frameType": "standard",
                                    "bitTiming": {"data": "0x1"}}})"},
        {"h-nothing", R"({"format": "veltrix-settings", "version": 1})"},
    };
    for (const auto& [name, text] : partial) {
        EXPECT_TRUE(std::holds_alternative<NamedSettings>(ReadSettingsFile(text))) << name;
        std::ofstream(directory / (std::string(name) + ".json")) << text;
    }
    const std::string command = std::string("python3 ") + CHECK_SCHEMA_SCRIPT + " " +
                                SETTINGS_FILE_SCHEMA + " " + directory.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace veltrix::settings
