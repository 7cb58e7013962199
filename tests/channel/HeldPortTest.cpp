// Ports that another program has open, with or without a lock of its own: the open refuses them
// and leaves them exactly as they were, and says who holds them.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"
#include "tests/channel/PortUsers.h"
#include "tests/support/ManyDescriptors.h"
#include "tests/support/PrivateMounts.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using vci::HoldSign;
using vci::OpenStep;

class HeldPortTest : public ChannelFixture {
  protected:
    static constexpr int32_t kChannel = 3;
    sim::PseudoTerminal& port_ = ports_.AddPort(kChannel);
};

TEST_F(HeldPortTest, PortThatAnotherProgramUsesIsRefusedAndLeftExactlyAsItWas) {
    const OtherProgram terminalProgram(port_.PortPath());
    const PortLook look(port_.PortPath());
    const HolderState before = GiveHolderLineAndInput(port_, look, 3);

    EXPECT_EQ(VCI_OpenDevice(kChannel), 0);

    const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
    EXPECT_EQ(failure.step, OpenStep::HeldByAnotherProgram);
    EXPECT_EQ(failure.holder.sign, HoldSign::OpenDescriptor);
    EXPECT_EQ(failure.holder.pid, terminalProgram.Pid());
    EXPECT_STREQ(failure.holder.command, "sleep");
    EXPECT_TRUE(LeftAsItWas(look, before)) << "its unread input and line settings must stay";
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

// Holders that the process's own descriptor table does not show: a worker thread that holds the
// port after the main thread has ended, and a thread with a descriptor table of its own.
class HiddenHolderTest : public HeldPortTest, public ::testing::WithParamInterface<const char*> {
  protected:
    static bool DescriptorTableEmpties(pid_t pid) {
        const std::filesystem::path table = "/proc/" + std::to_string(pid) + "/fd";
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::error_code error;
        while (!std::filesystem::is_empty(table, error) && !error &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return !error && std::filesystem::is_empty(table, error);
    }
};

TEST_P(HiddenHolderTest, IsFoundAndKeepsThePortAsItWas) {
    OtherProgram holder(std::vector<std::string>{HIDDEN_PORT_HOLDER, GetParam(), port_.PortPath()});
    ASSERT_EQ(holder.FirstLine(), "ready");
    if (std::string(GetParam()) == "main-thread-ended") {
        ASSERT_TRUE(DescriptorTableEmpties(holder.Pid())) << "the main thread did not end";
    }
    const PortLook look(port_.PortPath());
    const HolderState before = GiveHolderLineAndInput(port_, look, 40);

    EXPECT_EQ(VCI_OpenDevice(kChannel), 0);

    const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
    EXPECT_EQ(failure.step, OpenStep::HeldByAnotherProgram);
    EXPECT_EQ(failure.holder.pid, holder.Pid());
    EXPECT_TRUE(LeftAsItWas(look, before)) << "its 40 unread bytes and line settings must stay";
}

INSTANTIATE_TEST_SUITE_P(Holders, HiddenHolderTest,
                         ::testing::Values("main-thread-ended", "own-table"), [](const auto& info) {
                             return std::string(info.param) == "own-table" ? "ThreadWithOwnTable"
                                                                           : "MainThreadEnded";
                         });

// A container's /dev/pts is a devpts instance of its own: its pty with the same number as this
// port is another line, whoever holds it.
TEST_F(HeldPortTest, SameNumberedPtyOfAnotherDevptsInstanceIsNoHolder) {
    const std::string number = std::filesystem::path(port_.PortPath()).filename();
    std::vector<int> containerDeviceEnds;
    std::optional<OtherProgram> containerShell;
    std::string skipped;
    const std::string refused = InPrivateMountNamespace([&] {
        if (::mount("devpts", "/dev/pts", "devpts", 0, "newinstance,ptmxmode=0666") != 0) {
            skipped = std::string("no devpts instance of its own: ") + std::strerror(errno);
            return;
        }
        for (unsigned index = 0; index <= std::stoul(number); ++index) {
            const int deviceEnd = ::open("/dev/pts/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC);
            int unlock = 0;
            ASSERT_GE(deviceEnd, 0);
            ASSERT_EQ(::ioctl(deviceEnd, TIOCSPTLCK, &unlock), 0);
            containerDeviceEnds.push_back(deviceEnd);
        }
        // Started here, it opens the port end of the container's instance.
        containerShell.emplace("/dev/pts/" + number);
    });
    if (!refused.empty() || !skipped.empty()) {
        GTEST_SKIP() << refused << skipped;
    }

    EXPECT_EQ(VCI_OpenDevice(kChannel), 1) << "refused for the container's /dev/pts/" << number;

    containerShell.reset();
    for (const int deviceEnd : containerDeviceEnds) {
        ::close(deviceEnd);
    }
}

// A program that opens the port while the open looks for holders must be found, or find the
// port taken (its exclusive mode refuses all but root): the two never both use it. The look is
// made slow by many descriptors after the late program's, and the program opens at several
// moments of it.
class LateOpener {
  public:
    // Waits, as a user other than root where this is root, until Go(); then opens the port after
    // `delay` and says whether it could.
    LateOpener(const std::string& portPath, std::chrono::microseconds delay) {
        int go[2];
        int said[2];
        EXPECT_EQ(::pipe2(go, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(said, O_CLOEXEC), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls: the tests' process has threads.
            constexpr uid_t kNobody = 65534;
            if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                ::_exit(1);
            }
            char byte = 0;
            if (::read(go[0], &byte, 1) != 1) {
                ::_exit(1);
            }
            const timespec pause{0, static_cast<long>(delay.count()) * 1000};
            ::nanosleep(&pause, nullptr);
            const char opened = ::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK) >= 0;
            if (::write(said[1], &opened, 1) != 1) {
                ::_exit(1);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(go[0]);
        ::close(said[1]);
        go_ = go[1];
        said_ = said[0];
    }
    ~LateOpener() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(go_);
        ::close(said_);
    }
    LateOpener(const LateOpener&) = delete;
    LateOpener& operator=(const LateOpener&) = delete;

    void Go() const { EXPECT_EQ(::write(go_, "g", 1), 1); }
    bool Opened() const {
        char opened = 0;
        return ::read(said_, &opened, 1) == 1 && opened != 0;
    }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    int said_ = -1;
};

TEST_F(HeldPortTest, ProgramOpeningThePortDuringTheLookIsFoundOrKeptOut) {
    // The late program may open the port where it is not root.
    ASSERT_EQ(::chmod(port_.PortPath().c_str(), 0666), 0);
    constexpr size_t kDescriptors = 15000;
    for (const std::chrono::microseconds delay : {2000us, 5000us, 10000us}) {
        const LateOpener late(port_.PortPath(), delay);
        const ManyDescriptors slowLook(kDescriptors);
        late.Go();
        const int32_t opened = VCI_OpenDevice(kChannel);
        const bool lateOpened = late.Opened();
        EXPECT_FALSE(opened == 1 && lateOpened)
            << "both use the port, the late program opening " << delay.count() << " us after";
        VCI_CloseDevice(kChannel);
    }
}

}  // namespace
}  // namespace veltrix::test
