// A process that holds a file on a mount that no longer answers (a stalled network or FUSE
// mount) must not hold up the open of an unrelated port: a stat of that file would wait for good.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "channel/vci.h"
#include "tests/channel/ChannelFixture.h"
#include "tests/channel/GuardedOpen.h"
#include "tests/channel/PortUsers.h"
#include "tests/channel/StallingFileSystem.h"
#include "tests/support/PrivateMounts.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kChannel = 4;

bool HoldsFile(pid_t pid, const std::string& path) {
    const std::string descriptor = "/proc/" + std::to_string(pid) + "/fd/0";
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::error_code error;
    while (std::filesystem::read_symlink(descriptor, error) != path &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    return std::filesystem::read_symlink(descriptor, error) == path;
}

class StalledMountTest : public ChannelFixture {
  protected:
    void SetUp() override { ports_.AddPort(kChannel); }
};

TEST_F(StalledMountTest, OpenOfAnUnrelatedPortDoesNotWaitForIt) {
    std::string skipped;
    const std::string refused = InPrivateMountNamespace([&] {
        char pattern[] = "/tmp/veltrix-stalled-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        std::optional<StallingFileSystem> stalled;
        try {
            stalled.emplace(pattern);
        } catch (const std::runtime_error& error) {
            skipped = error.what();
            ::rmdir(pattern);
            return;
        }
        std::optional<OtherProgram> holder(std::in_place, stalled->FilePath());
        ASSERT_TRUE(HoldsFile(holder->Pid(), stalled->FilePath()));
        stalled->Stall();

        // Should the open wait on the file, ending the stall lets it go on.
        const GuardedOpenResult result = OpenGuarded(kChannel, [&] {
            holder.reset();
            stalled.reset();
        });
        holder.reset();
        stalled.reset();
        ::rmdir(pattern);

        EXPECT_TRUE(result.inTime) << "the open waited on a stalled mount";
        EXPECT_EQ(result.opened, 1);
    });
    if (!refused.empty() || !skipped.empty()) {
        GTEST_SKIP() << refused << skipped;
    }
}

}  // namespace
}  // namespace veltrix::test
