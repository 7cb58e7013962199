// Ports that another program has open, with or without a lock of its own: the open refuses them
// and leaves them exactly as they were, and says who holds them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"

extern char** environ;

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using vci::HoldSign;
using vci::OpenStep;

// Another program: `sleep`, with the port end as its standard input and, if given, a pty's
// device end as its descriptor 3. Killed when this goes.
class OtherProgram {
  public:
    explicit OtherProgram(const std::string& portPath = "", std::optional<int> deviceEnd = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!portPath.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, portPath.c_str(),
                                             O_RDWR | O_NOCTTY, 0);
        }
        if (deviceEnd) {
            posix_spawn_file_actions_adddup2(&actions, *deviceEnd, 3);
        }
        char sleep[] = "sleep";
        char seconds[] = "600";
        char* argv[] = {sleep, seconds, nullptr};
        EXPECT_EQ(posix_spawnp(&pid_, sleep, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~OtherProgram() { End(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    pid_t Pid() const { return pid_; }
    void End() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
};

// A descriptor of the port end for a look from outside the channel layer; this process holds
// the pty's device end, so it is no holder of the port.
class PortLook {
  public:
    explicit PortLook(const std::string& portPath)
        : fd_(::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << portPath;
    }
    ~PortLook() { ::close(fd_); }
    PortLook(const PortLook&) = delete;
    PortLook& operator=(const PortLook&) = delete;

    termios Line() const {
        termios line{};
        EXPECT_EQ(::tcgetattr(fd_, &line), 0);
        return line;
    }
    int QueuedInput() const {
        int queued = -1;
        ::ioctl(fd_, FIONREAD, &queued);
        return queued;
    }
    int Fd() const { return fd_; }

  private:
    int fd_;
};

bool SameLine(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b) && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class HeldPortTest : public ChannelFixture {
  protected:
    static constexpr int32_t kChannel = 3;
    sim::PseudoTerminal& port_ = ports_.AddPort(kChannel);
};

TEST_F(HeldPortTest, PortThatAnotherProgramUsesIsRefusedAndLeftExactlyAsItWas) {
    const OtherProgram terminalProgram(port_.PortPath());
    const PortLook look(port_.PortPath());
    // The other program's line: 9600 baud, 7 data bits, even parity, two stop bits.
    termios line = look.Line();
    cfsetspeed(&line, B9600);
    line.c_cflag = (line.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB;
    ASSERT_EQ(::tcsetattr(look.Fd(), TCSANOW, &line), 0);
    SendFromDevice(port_, {1, 2, 3});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (look.QueuedInput() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    const termios before = look.Line();

    EXPECT_EQ(VCI_OpenDevice(kChannel), 0);

    const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
    EXPECT_EQ(failure.step, OpenStep::HeldByAnotherProgram);
    EXPECT_EQ(failure.holder.sign, HoldSign::OpenDescriptor);
    EXPECT_EQ(failure.holder.pid, terminalProgram.Pid());
    EXPECT_STREQ(failure.holder.command, "sleep");
    EXPECT_EQ(look.QueuedInput(), 3) << "its unread input must stay";
    EXPECT_TRUE(SameLine(look.Line(), before)) << "its line settings must stay";
}

TEST_F(HeldPortTest, PortOpensOnceTheOtherProgramHasLetGo) {
    OtherProgram terminalProgram(port_.PortPath());
    ASSERT_EQ(VCI_OpenDevice(kChannel), 0);
    terminalProgram.End();
    EXPECT_EQ(VCI_OpenDevice(kChannel), 1);
}

// The process that holds a pty's device end as well as its port end is the line's other end (a
// simulator), not a user of the port; a pty's device end of another line changes nothing.
struct HolderCase {
    const char* name;
    bool holdsThisDeviceEnd;
    bool holdsOtherDeviceEnd;
    bool refused;
};

void PrintTo(const HolderCase& holder, std::ostream* out) {
    *out << holder.name;
}

class WhoHoldsTest : public HeldPortTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(WhoHoldsTest, OnlyUsersOfThePortCount) {
    const sim::PseudoTerminal& otherLine = ports_.AddPort(kChannel + 1);
    std::optional<int> deviceEnd;
    if (GetParam().holdsThisDeviceEnd) {
        deviceEnd = port_.DeviceFd();
    } else if (GetParam().holdsOtherDeviceEnd) {
        deviceEnd = otherLine.DeviceFd();
    }
    const OtherProgram holder(port_.PortPath(), deviceEnd);

    EXPECT_EQ(VCI_OpenDevice(kChannel), GetParam().refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Holders, WhoHoldsTest,
                         ::testing::Values(HolderCase{"PortEndOnly", false, false, true},
                                           HolderCase{"BothEndsOfTheLine", true, false, false},
                                           HolderCase{"PortEndAndAnotherLinesDeviceEnd", false,
                                                      true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Root's open ignores a tty's exclusive mode, so the open looks for it itself. On a pty the mode
// outlives whoever set it as long as the device end keeps the port end open: it counts only
// while someone holds the port.
TEST_F(HeldPortTest, ExclusiveModeCountsWhileSomeoneHoldsThePort) {
    {
        const PortLook setter(port_.PortPath());
        ASSERT_EQ(::ioctl(setter.Fd(), TIOCEXCL), 0);
    }
    {
        const OtherProgram holder(port_.PortPath());
        EXPECT_EQ(VCI_OpenDevice(kChannel), 0);
        const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
        EXPECT_EQ(failure.step, OpenStep::HeldByAnotherProgram);
        EXPECT_EQ(failure.holder.sign, HoldSign::ExclusiveFlag);
        EXPECT_EQ(failure.holder.pid, holder.Pid());
    }
    EXPECT_EQ(VCI_OpenDevice(kChannel), 1) << "the mode's setter is long gone";
}

// /var/lock/LCK..<name> (HDB: the pid in ASCII; older programs: 4 binary bytes) counts while
// its process lives, whether or not that process has the port open right now.
struct LockFileCase {
    const char* name;
    enum Owner { Live, Dead, Nobody } owner;
    bool binary;
};

void PrintTo(const LockFileCase& lockFile, std::ostream* out) {
    *out << lockFile.name;
}

class UucpLockFileTest : public HeldPortTest, public ::testing::WithParamInterface<LockFileCase> {
  protected:
    void SetUp() override {
        if (::access(kLockDirectory, W_OK) != 0) {
            GTEST_SKIP() << kLockDirectory << " is not writable here";
        }
    }
    void TearDown() override {
        std::filesystem::remove(lockFile_);
        HeldPortTest::TearDown();
    }

    static constexpr char kLockDirectory[] = "/run/lock";
    const std::string lockFile_ = std::string(kLockDirectory) + "/LCK.." +
                                  std::filesystem::path(port_.PortPath()).filename().string();
};

TEST_P(UucpLockFileTest, CountsWhileItsProcessLives) {
    const OtherProgram live;
    pid_t dead = -1;
    {
        OtherProgram gone;
        dead = gone.Pid();
    }
    const pid_t pid = GetParam().owner == LockFileCase::Live ? live.Pid() : dead;
    {
        std::ofstream lock(lockFile_, std::ios::binary);
        if (GetParam().owner == LockFileCase::Nobody) {
            lock << "no pid here\n";
        } else if (GetParam().binary) {
            const int32_t binaryPid = pid;
            lock.write(reinterpret_cast<const char*>(&binaryPid), sizeof binaryPid);
        } else {
            char ascii[16];
            std::snprintf(ascii, sizeof ascii, "%10d\n", static_cast<int>(pid));
            lock << ascii;
        }
    }

    const bool held = GetParam().owner == LockFileCase::Live;
    EXPECT_EQ(VCI_OpenDevice(kChannel), held ? 0 : 1);
    if (held) {
        const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
        EXPECT_EQ(failure.holder.sign, HoldSign::UucpLockFile);
        EXPECT_EQ(failure.holder.pid, pid);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, UucpLockFileTest,
    ::testing::Values(LockFileCase{"AsciiPidOfALiveProcess", LockFileCase::Live, false},
                      LockFileCase{"BinaryPidOfALiveProcess", LockFileCase::Live, true},
                      LockFileCase{"AsciiPidOfAProcessThatIsGone", LockFileCase::Dead, false},
                      LockFileCase{"BinaryPidOfAProcessThatIsGone", LockFileCase::Dead, true},
                      LockFileCase{"NoPid", LockFileCase::Nobody, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrix::test
