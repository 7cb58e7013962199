// A port refused for its permissions: the texts name the group that opens it, told from the
// node's owner and group.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "channel/Channels.h"
#include "channel/PortDescription.h"
#include "channel/SystemError.h"
#include "tests/support/PortDirectory.h"
#include "wording/PortTexts.h"

namespace veltrix::wording {
namespace {

namespace fs = std::filesystem;
using vci::OpenFailure;
using vci::OpenStep;

std::string SystemText(int error) {
    char text[256];
    return vci::SystemErrorText(error, text);
}

// Refused for its permissions: the node's group opens it. Root is never refused, so the failure
// is made here and the node, a file with a group of its own, is what the text looks at.
class PermissionTextTest : public ::testing::Test {
  protected:
    PermissionTextTest() {
        fs::create_directories(folder_);
        std::ofstream(node_.string()) << "";
        fs::create_symlink(node_, entry_);
    }
    ~PermissionTextTest() override { fs::remove_all(folder_); }

    std::string GroupOfNode() const { return vci::AccessOf(node_.string())->group; }

    const fs::path folder_ =
        fs::temp_directory_path() / ("port-texts-" + std::to_string(::getpid()));
    const fs::path node_ = folder_ / "ttyUSB0";
    const fs::path entry_ = folder_ / "COM0";
};

TEST_F(PermissionTextTest, APortRefusedForItsPermissionsNamesTheGroupThatOpensIt) {
    const std::string device = fs::canonical(node_).string();
    if (::geteuid() == 0) {
        // Root may give the node to any group; one the database does not name is its number.
        ASSERT_EQ(::chown(node_.c_str(), 0, 54321), 0);
    }
    ASSERT_EQ(::chmod(node_.c_str(), 0660), 0);
    for (const int refusal : {EACCES, EPERM}) {
        EXPECT_EQ(OpenFailureText({OpenStep::Open, refusal}, entry_.string()),
                  "permission denied: " + device + " opens for members of group " + GroupOfNode());
    }
    if (::geteuid() == 0) {
        EXPECT_EQ(GroupOfNode(), "54321");
    }

    ASSERT_EQ(::chmod(node_.c_str(), 0600), 0);
    EXPECT_EQ(OpenFailureText({OpenStep::Open, EACCES}, entry_.string()),
              "permission denied: " + device + " (owner " + vci::AccessOf(device)->owner +
                  ", group " + GroupOfNode() + ", mode 0600)")
        << "a group that may not open it is not named as the one that does";

    EXPECT_EQ(OpenFailureText({OpenStep::Open, EIO}, entry_.string()),
              "cannot open it (" + SystemText(EIO) + ")")
        << "another error says nothing of permissions";
    EXPECT_EQ(OpenFailureText({OpenStep::Open, EACCES}, (folder_ / "gone").string()),
              "cannot open it (" + SystemText(EACCES) + ")");
}

// The real refusal, through the channel layer: a user neither the node's owner nor in its group
// opens a pty whose group may. Needs root to become that user, in a child of its own.
TEST(PortRefusalTest, TheChannelLayersRefusalIsSaidWithTheGroupThatOpensThePort) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can become another user";
    }
    test::PortDirectory ports;
    const std::string port = ports.AddPort(3).PortPath();
    ASSERT_EQ(::chmod(port.c_str(), 0660), 0);
    const std::string group = vci::AccessOf(port)->group;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        const bool dropped = ::setgroups(0, nullptr) == 0 &&
                             ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                             ::setresuid(kNobody, kNobody, kNobody) == 0;
        const std::string text = !dropped ? "could not drop root"
                                 : vci::OpenDeviceAt(0, port)
                                     ? "opened"
                                     : OpenFailureText(vci::LastOpenFailure(0), port);
        ::_exit(::write(pipe[1], text.data(), text.size()) < 0 ? 1 : 0);
    }
    ::close(pipe[1]);
    char said[512] = {};
    const ssize_t got = ::read(pipe[0], said, sizeof said - 1);
    ::close(pipe[0]);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_GT(got, 0);
    EXPECT_EQ(std::string(said),
              "permission denied: " + port + " opens for members of group " + group);
}

}  // namespace
}  // namespace veltrix::wording
