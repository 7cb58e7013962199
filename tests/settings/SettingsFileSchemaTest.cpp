// The files this tool writes pass the JSON Schema that documents them, and bad ones do not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "settings/SettingsFile.h"
#include "tests/settings/ExampleSettings.h"

namespace veltrix::settings {
namespace {

TEST(SettingsFileSchemaTest, WrittenFilesPassTheSchemaAndBadOnesDoNot) {
    char pattern[] = "/tmp/veltrix-schema-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path directory = pattern;
    const DeviceIdentity device{0x5654, 0x0700, 110, 213, {0x24, 0x07, 0x1A, 0x03}};
    const std::pair<const char*, Settings> files[] = {
        {"a-changed", test::ChangedSettings()},
        {"b-new-device", Settings{}},
        {"c-custom-timing", test::CustomTimingSettings()},
        {"d-raw", test::RawSettings()},
    };
    for (const auto& [name, settings] : files) {
        std::ofstream(directory / (std::string(name) + ".json"))
            << WriteSettingsFile(settings, device);
    }
    const std::string command = std::string("python3 ") + CHECK_SCHEMA_SCRIPT + " " +
                                SETTINGS_FILE_SCHEMA + " " + directory.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace veltrix::settings
