// UUCP lock files (/run/lock/LCK..<name>; HDB: the pid in ASCII, older programs: 4 binary bytes)
// count while their process lives. Every local user may write the lock directories, so a lock
// file may be anything, and no lock file may hang or refuse the open of a free port. Each test
// has lock directories of its own, in a private mount namespace.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "channel/Channels.h"
#include "tests/channel/ChannelFixture.h"
#include "tests/channel/GuardedOpen.h"
#include "tests/channel/PortUsers.h"
#include "tests/support/PrivateMounts.h"

namespace veltrix::test {
namespace {

using namespace std::chrono_literals;
using vci::HoldSign;

// Of these kinds, only a live process's pid in ASCII or binary is expected to be refused; every
// other kind must be ignored.
enum class LockFile {
    LivePidInAscii,
    LivePidInBinary,
    GonePidInAscii,
    GonePidInBinary,
    NoPid,
    ZombiePid,
    ThisProcessPid,
    Fifo,
    LinkToAFifo,
    LinkToThePort,
    LinkToALiveProcessLockFile,
};

// The name becomes the test's name through PrintTo and the instantiation's name generator; refused
// is the expected outcome.
struct LockFileCase {
    const char* name;
    LockFile file;
    bool refused;
};

void PrintTo(const LockFileCase& lockFile, std::ostream* out) {
    *out << lockFile.name;
}

// A child that has ended and that nobody has waited for yet.
class Zombie {
  public:
    // The child exits at once; waitid with WNOWAIT blocks until it has exited but does not reap
    // it, so its pid stays a zombie until the destructor's waitpid.
    Zombie() : pid_(::fork()) {
        if (pid_ == 0) {
            ::_exit(0);
        }
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }
    ~Zombie() { ::waitpid(pid_, nullptr, 0); }
    Zombie(const Zombie&) = delete;
    Zombie& operator=(const Zombie&) = delete;
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_;
};

// The binary form is the pid's 4 bytes in host byte order. The ASCII form is right-aligned in 10
// columns plus a newline: pid 42 becomes 8 spaces, "42" and a newline, 11 characters that fit in
// the 16-byte buffer.
void WritePid(const std::string& path, pid_t pid, bool binary) {
    std::ofstream lock(path, std::ios::binary);
    if (binary) {
        const int32_t binaryPid = pid;
        lock.write(reinterpret_cast<const char*>(&binaryPid), sizeof binaryPid);
    } else {
        char ascii[16];
        std::snprintf(ascii, sizeof ascii, "%10d\n", static_cast<int>(pid));
        lock << ascii;
    }
}

class LockFileTest : public ChannelFixture, public ::testing::WithParamInterface<LockFileCase> {
  protected:
    static constexpr int32_t kChannel = 5;

    void MakeLockFile(const OtherProgram& live, pid_t gone, const Zombie& zombie) const {
        const std::string aside = "/run/lock/aside";
        switch (GetParam().file) {
            case LockFile::LivePidInAscii:
            case LockFile::LivePidInBinary:
                WritePid(lockFile_, live.Pid(), GetParam().file == LockFile::LivePidInBinary);
                break;
            case LockFile::GonePidInAscii:
            case LockFile::GonePidInBinary:
                WritePid(lockFile_, gone, GetParam().file == LockFile::GonePidInBinary);
                break;
            case LockFile::NoPid:
                std::ofstream(lockFile_) << "no pid here\n";
                break;
            case LockFile::ZombiePid:
                WritePid(lockFile_, zombie.Pid(), false);
                break;
            case LockFile::ThisProcessPid:
                WritePid(lockFile_, ::getpid(), false);
                break;
            // Opening a FIFO for reading blocks until a writer appears, which is what Release
            // provides.
            case LockFile::Fifo:
                ASSERT_EQ(::mkfifo(lockFile_.c_str(), 0666), 0);
                break;
            case LockFile::LinkToAFifo:
                ASSERT_EQ(::mkfifo(aside.c_str(), 0666), 0);
                std::filesystem::create_symlink(aside, lockFile_);
                break;
            // With VMIN set to 1, a read of the lock file through this link would block until the
            // port delivers a byte.
            case LockFile::LinkToThePort: {
                // As a tty is by default: a read waits for a byte.
                const PortLook look(port_.PortPath());
                termios line = look.Line();
                line.c_cc[VMIN] = 1;
                ASSERT_EQ(::tcsetattr(look.Fd(), TCSANOW, &line), 0);
                std::filesystem::create_symlink(port_.PortPath(), lockFile_);
                break;
            }
            // The aside file names a live process, but the lock file is a link to it, not a
            // regular file, so it must not count.
            case LockFile::LinkToALiveProcessLockFile:
                WritePid(aside, live.Pid(), false);
                std::filesystem::create_symlink(aside, lockFile_);
                break;
        }
    }

    // What an open that waits on the lock file waits for: a writer, or a byte on the port.
    void Release() const {
        ::close(::open(lockFile_.c_str(), O_WRONLY | O_NONBLOCK));
        // The newline byte ends a read that a VMIN of 1 holds on the port.
        SendFromDevice(port_, {0x0A});
    }

    // port_ is declared before lockFile_, so it is created first, and lockFile_ can take its name
    // from the port's path.
    sim::PseudoTerminal& port_ = ports_.AddPort(kChannel);
    const std::string lockFile_ =
        "/run/lock/LCK.." + std::filesystem::path(port_.PortPath()).filename().string();
};

TEST_P(LockFileTest, CountsOnlyAsARegularFileNamingAnotherLiveProcess) {
    const OtherProgram live;
    pid_t gone = -1;
    {
        // Only the pid is kept once this object has gone at the end of the block, so the lock file
        // names a process that is gone.
        OtherProgram ended;
        gone = ended.Pid();
    }
    const Zombie zombie;
    int32_t opened = -1;
    // A non-empty return is the reason the private namespace could not be made, and the test is
    // then skipped.
    const std::string refused = InPrivateMountNamespace([&] {
        MountEmptyLockDirectories();
        MakeLockFile(live, gone, zombie);
        const GuardedOpenResult result = OpenGuarded(kChannel, [this] { Release(); });
        EXPECT_TRUE(result.inTime) << "the open waited on the lock file";
        opened = result.opened;
    });
    if (!refused.empty()) {
        GTEST_SKIP() << refused;
    }

    // A refused open must name the lock file as the sign and the live process as the holder.
    EXPECT_EQ(opened, GetParam().refused ? 0 : 1);
    if (GetParam().refused) {
        const vci::OpenFailure failure = vci::LastOpenFailure(kChannel);
        EXPECT_EQ(failure.holder.sign, HoldSign::UucpLockFile);
        EXPECT_EQ(failure.holder.pid, live.Pid());
    }
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, LockFileTest,
    ::testing::Values(
        LockFileCase{"AsciiPidOfALiveProcess", LockFile::LivePidInAscii, true},
        LockFileCase{"BinaryPidOfALiveProcess", LockFile::LivePidInBinary, true},
        LockFileCase{"AsciiPidOfAProcessThatIsGone", LockFile::GonePidInAscii, false},
        LockFileCase{"BinaryPidOfAProcessThatIsGone", LockFile::GonePidInBinary, false},
        LockFileCase{"NoPid", LockFile::NoPid, false},
        LockFileCase{"PidOfAZombie", LockFile::ZombiePid, false},
        LockFileCase{"PidOfThisProcess", LockFile::ThisProcessPid, false},
        LockFileCase{"Fifo", LockFile::Fifo, false},
        LockFileCase{"LinkToAFifo", LockFile::LinkToAFifo, false},
        LockFileCase{"LinkToThePort", LockFile::LinkToThePort, false},
        LockFileCase{"LinkToALiveProcessLockFile", LockFile::LinkToALiveProcessLockFile, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrix::test
