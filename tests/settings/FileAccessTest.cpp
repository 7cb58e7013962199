// Settings files on disk: read whole or refused with the reason as data, written whole or not at
// all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "settings/FileAccess.h"

namespace veltrix::settings {
namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class FileAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrix-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path directory_;
};

TEST_F(FileAccessTest, AFileIsReadWholeUpToTheLimitOrRefusedWithWhy) {
    std::ofstream(directory_ / "small.json") << "{\"format\": 1}";
    std::ofstream(directory_ / "large.json") << std::string(11, 'x');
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
        const FileText read = ReadFileText(directory_ / each.name, each.limit);
        EXPECT_EQ(read.text, each.expected.text);
        EXPECT_EQ(read.failure, each.expected.failure);
        EXPECT_EQ(read.error, each.expected.error);
    }
}

TEST_F(FileAccessTest, AWriteReplacesTheFileWholeAndAFailedOneLeavesNothingBehind) {
    const fs::path path = directory_ / "a.json";
    std::ofstream(path) << "old content that is longer";
    EXPECT_FALSE(WriteFileWhole(path, "new"));
    EXPECT_EQ(Content(path), "new");

    EXPECT_EQ(WriteFileWhole(directory_ / "missing" / "b.json", "x"),
              std::make_error_code(std::errc::no_such_file_or_directory));
    // A target that cannot be replaced keeps what it was.
    fs::create_directories(directory_ / "taken" / "inside");
    EXPECT_TRUE(WriteFileWhole(directory_ / "taken", "x"));
    EXPECT_TRUE(fs::is_directory(directory_ / "taken" / "inside"));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(directory_)) {
        left.push_back(entry.path().filename());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"a.json", "taken"})) << "no temporary file is left";
}

}  // namespace
}  // namespace veltrix::settings
