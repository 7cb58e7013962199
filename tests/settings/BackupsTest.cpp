// Where backups go, how they are named, and that none ever replaces another.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "settings/Backups.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScopedVariable.h"

namespace veltrix::settings {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;

// Each test gets its own directory: mkdtemp fills in the X's of the pattern in place, and TearDown
// removes the whole tree.
class BackupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrix-backups-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path directory_;
};

// XDG_STATE_HOME counts only when set, non-empty and absolute; otherwise HOME/.local/state is
// used, and with neither there is no directory.
TEST_F(BackupsTest, DirectoryFollowsXdgStateHomeAndFallsBackToHome) {
    const struct {
        const char* state;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/var/state", "/home/ann", fs::path("/var/state/veltrix/backups")},
        {nullptr, "/home/ann", fs::path("/home/ann/.local/state/veltrix/backups")},
        {"", "/home/ann", fs::path("/home/ann/.local/state/veltrix/backups")},
        {"relative/state", "/home/ann", fs::path("/home/ann/.local/state/veltrix/backups")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& each : cases) {
        // In the case table nullptr stands for an unset variable, as the failure message prints
        // it.
        const ScopedVariable state("XDG_STATE_HOME", each.state);
        const ScopedVariable home("HOME", each.home);
        EXPECT_EQ(BackupDirectory(), each.expected)
            << (each.state ? each.state : "(unset)") << ", " << (each.home ? each.home : "(unset)");
    }
}

TEST_F(BackupsTest, NameIsTheSerialNumberAndAUtcTimeWithoutColons) {
    const DeviceIdentity device{0, 0, 0, 0, {0x24, 0x07, 0x1A, 0x03}};
    // 2025-06-12 14:30:05.123 UTC
    const std::chrono::system_clock::time_point time{std::chrono::milliseconds(1749738605123)};
    // Serial bytes in two-digit upper-case hex joined by dashes, then the UTC time in compact form
    // with milliseconds and a Z, then .json.
    EXPECT_EQ(BackupFileName(device, time), "24-07-1A-03-20250612T143005.123Z.json");
}

// The same name three times: the second and third get -2 and -3 before the extension, and earlier
// files keep their content.
TEST_F(BackupsTest, ASavedBackupNeverReplacesAnEarlierOne) {
    const fs::path backups = directory_ / "state" / "veltrix" / "backups";
    const SavedBackup first = SaveBackup(backups, "a-1.json", "first");
    const SavedBackup second = SaveBackup(backups, "a-1.json", "second");
    const SavedBackup third = SaveBackup(backups, "a-1.json", "third");
    ASSERT_FALSE(first.error) << first.error.message();
    ASSERT_FALSE(second.error) << second.error.message();
    EXPECT_EQ(first.path, backups / "a-1.json");
    EXPECT_EQ(second.path, backups / "a-1-2.json");
    EXPECT_EQ(third.path, backups / "a-1-3.json");
    EXPECT_EQ(test::FileContent(first.path), "first");
    EXPECT_EQ(test::FileContent(second.path), "second");
}

TEST_F(BackupsTest, AnImageIsSavedAsTheSettingsFileOfItsDevice) {
    protocol::ParameterImage image;
    // Only the first serial byte is set, so the name starts 24-00-00-00.
    image.Set(protocol::field::SerialNumber[0], 0x24);
    image.Set(protocol::field::FirmwareVersion, 213);
    image.Set(protocol::field::UARTBaudrateIndex, 8);
    image.Set(protocol::field::CANIDLen, 2);
    const std::chrono::system_clock::time_point time{std::chrono::milliseconds(1749738605123)};
    const SavedBackup saved = SaveBackupOfImage(directory_, image, time);
    ASSERT_FALSE(saved.error) << saved.error.message();
    EXPECT_EQ(saved.path, directory_ / "24-00-00-00-20250612T143005.123Z.json");
    // The backup's content is the settings file written from the image's settings and identity.
    EXPECT_EQ(test::FileContent(saved.path),
              WriteSettingsFile(LoadSettings(image), LoadIdentity(image)));
}

// A small mounted file system that 2000 bytes cannot fit into; the error is named, and no partial
// a.json remains.
TEST_F(BackupsTest, AFullDiskIsNamedAsSuchAndLeavesNoPartOfABackup) {
    const test::FullDisk full;
    if (!full.Mounted()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const SavedBackup saved = SaveBackup(full.Path() / "backups", "a.json", std::string(2000, 'x'));
    EXPECT_EQ(saved.error, std::make_error_code(std::errc::no_space_on_device))
        << saved.error.message();
    EXPECT_FALSE(fs::exists(full.Path() / "backups" / "a.json"));
}

TEST_F(BackupsTest, APlaceThatCannotBeMadeIsAnError) {
    // A plain file where a directory is needed, so creating the backup directory inside it fails.
    std::ofstream(directory_ / "file") << "in the way";
    const SavedBackup saved = SaveBackup(directory_ / "file" / "backups", "a.json", "x");
    EXPECT_TRUE(saved.error);
}

}  // namespace
}  // namespace veltrix::settings
