// Settings files on disk: read whole or refused with the reason as data, written whole or not at
// all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "settings/FileAccess.h"
#include "tests/support/FilesDirectory.h"

namespace veltrix::settings {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
  protected:
    fs::path File(const std::string& name) const { return files_.File(name); }
    test::FilesDirectory files_;
};

// The limit is inclusive: the 13-byte small file is read with a limit of 13, while the 11-byte
// file is refused with a limit of 10.
TEST_F(FileAccessTest, AFileIsReadWholeUpToTheLimitOrRefusedWithWhy) {
    test::WriteFile(File("small.json"), "{\"format\": 1}");
    test::WriteFile(File("large.json"), std::string(11, 'x'));
    const struct {
        const char* name;
        size_t limit;
        FileText expected;
    } cases[] = {
        {"small.json", 100, {"{\"format\": 1}"}},
        {"small.json", 13, {"{\"format\": 1}"}},
        {"large.json", 10, {{}, ReadFailure::TooLarge}},
        {"missing.json",
         100,
         {{}, ReadFailure::CannotOpen, std::make_error_code(std::errc::no_such_file_or_directory)}},
        {".", 100, {{}, ReadFailure::IsDirectory}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const FileText read = ReadFileText(File(each.name), each.limit);
        EXPECT_EQ(read.text, each.expected.text);
        EXPECT_EQ(read.failure, each.expected.failure);
        EXPECT_EQ(read.error, each.expected.error);
    }
}

TEST_F(FileAccessTest, AWriteReplacesTheFileWholeAndAFailedOneLeavesNothingBehind) {
    const fs::path path = File("a.json");
    test::WriteFile(path, "old content that is longer");
    // A shorter text replaces a longer one with no tail of the old content left.
    EXPECT_FALSE(WriteFileWhole(path, "new"));
    EXPECT_EQ(test::FileContent(path), "new");

    // A missing parent directory fails with the system's error code.
    EXPECT_EQ(WriteFileWhole(File("missing/b.json"), "x"),
              std::make_error_code(std::errc::no_such_file_or_directory));
    // A target that cannot be replaced keeps what it was.
    fs::create_directories(File("taken/inside"));
    // A directory at the target cannot be replaced: the write fails and the directory and its
    // content stay.
    EXPECT_TRUE(WriteFileWhole(File("taken"), "x"));
    EXPECT_TRUE(fs::is_directory(File("taken/inside")));
    std::vector<fs::path> left;
    // File("") names the test directory itself; only the two entries made by the test may be in
    // it.
    for (const auto& entry : fs::directory_iterator(File(""))) {
        left.push_back(entry.path().filename());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"a.json", "taken"})) << "no temporary file is left";
}

// What stands at the path is never swapped for a plain file behind the user's back: a link keeps
// leading to its file, a pipe keeps being a pipe, a file keeps its permissions.
TEST_F(FileAccessTest, AWriteKeepsLinksPipesAndPermissionsAsTheyWere) {
    fs::create_directories(File("real"));
    const fs::path target = File("real/target.json");
    test::WriteFile(target, "old");
    fs::create_symlink(target, File("link.json"));
    // Writing through a symbolic link changes its target's content and leaves the link a link.
    EXPECT_FALSE(WriteFileWhole(File("link.json"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(File("link.json")));
    EXPECT_EQ(test::FileContent(target), "through the link");

    ::chmod(target.c_str(), 0600);
    EXPECT_FALSE(WriteFileWhole(target, "private"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path pipe = File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // With no reader, a non-blocking open of a FIFO for writing fails with ENXIO at once.
    EXPECT_EQ(WriteFileWhole(pipe, "into the pipe"),
              std::make_error_code(std::errc::no_such_device_or_address))
        << "nothing reads: refused at once, not waited for";
    // A non-blocking reader opened first lets the write go through; all 13 bytes are then read
    // back.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(WriteFileWhole(pipe, "into the pipe"));
    char received[32] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 13);
    ::close(reader);
    EXPECT_STREQ(received, "into the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace veltrix::settings
