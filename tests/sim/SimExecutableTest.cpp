// The veltrix-sim program as a user starts it: its help, its errors, and a device that the
// channel layer finds as its COM port and that leaves no link behind when stopped.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "channel/vci.h"
#include "protocol/Requests.h"
#include "sim/DeviceModel.h"
#include "tests/support/DeviceIo.h"
#include "tests/support/PortDirectory.h"

// posix_spawn is handed this, so the program gets this process's environment as it stands at that
// moment, VELTRIX_PORT_DIR included.
extern char** environ;

namespace veltrix::sim {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class SimExecutableTest : public ::testing::Test {
  protected:
    // Starts the program with stdout and stderr going to a file of its own, or stdout into
    // `stdoutFd` when given.
    pid_t Start(std::vector<std::string> arguments, int stdoutFd = -1) {
        // The program path goes first as argv[0], which posix_spawn also takes as the file to run.
        arguments.insert(arguments.begin(), VELTRIX_SIM_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // The pointers lead into the strings of the local `arguments`, which live until Start
            // returns, past the spawn.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in order: stderr is opened on the output file first, truncated so
        // Output() shows this start only, and stdout then goes to the caller's descriptor or to
        // that same file.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, output_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (stdoutFd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
        }
        pid_t pid = -1;
        // posix_spawn reports failure by returning an error number, not through errno.
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << VELTRIX_SIM_PROGRAM;
        return pid;
    }

    // Waits for the program to end; -1 means it did not exit by itself, for instance it died by a
    // signal, or the wait failed, so a stop that handles its signal and exits reads as 0.
    static int ExitCode(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
            return -1;
        }
        return WEXITSTATUS(status);
    }

    std::string Output() const {
        std::ifstream file(output_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // True once the link is there and leads to the simulator's pty.
    static bool AppearsWithinPatience(const fs::path& link) {
        const auto deadline = std::chrono::steady_clock::now() + test::kPatienceMs * 1ms;
        // is_symlink looks at the link itself and exists follows it, so a link left dangling by a
        // dead simulator does not count as appeared.
        while (!fs::is_symlink(link) || !fs::exists(link)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // A read request through the channel layer, answered with the device's image.
    static void ExpectImageThrough(int32_t channel) {
        ASSERT_EQ(VCI_OpenDevice(channel), 1);
        const auto request = protocol::MakeReadRequest(0);
        ASSERT_EQ(_VCI_WriteDevice(channel, request.data(), request.size()), 1);
        // Waits for a whole parameter image before comparing it with the factory one.
        EXPECT_TRUE(test::WaitUntilReceived(channel, protocol::PARAMETER_IMAGE_SIZE));
        const auto image = FactoryImage();
        EXPECT_EQ(
            test::TakeReceived(channel),
            std::vector<uint8_t>(image.Data(), image.Data() + protocol::PARAMETER_IMAGE_SIZE));
        VCI_CloseDevice(channel);
    }

    static constexpr int32_t kChannel = 6;
    test::PortDirectory ports_;
    // ports_ is declared before output_ and link_, so it is built first and its path is ready for
    // them; the output file lives inside the port directory.
    const std::string output_ = ports_.Path() + "/veltrix-sim.out";
    const fs::path link_ = ports_.Path() + "/COM6";
    // COM6, matching kChannel, without pacing, so replies are not slowed to line speed.
    const std::vector<std::string> arguments_ = {"--com", "6", "--no-pacing"};
};

TEST_F(SimExecutableTest, HelpNamesEveryFaultAndBadOptionsAreRefused) {
    EXPECT_EQ(ExitCode(Start({"--help"})), 0);
    const std::string help = Output();
    EXPECT_NE(help.find("Usage: veltrix-sim"), std::string::npos) << help;
    for (const char* option :
         {"--com", "--port-dir", "--no-pacing", "--quiet", "--late", "--late-from", "--short",
          "--bad-checksum", "--extra", "--stray", "--inserted", "--inserted-at", "--answer-writes",
          "--ignore-writes", "--alter", "--new-info", "--late-first", "--appear-after",
          "--vanish-after"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }

    // A bad option value ends the program with code 2 and a message giving the allowed range.
    EXPECT_EQ(ExitCode(Start({"--short", "many"})), 2);
    EXPECT_NE(Output().find("--short wants a number from 0 to 239, not 'many'"), std::string::npos)
        << Output();
    // The output file sits in the port directory, so it is never empty here and the check comes
    // down to no COM3 entry having been made.
    EXPECT_TRUE(fs::is_empty(ports_.Path()) || !fs::exists(ports_.Path() + "/COM3"));
}

struct StopCase {
    const char* name;
    int signal;
    bool portDirOption;  // else VELTRIX_PORT_DIR
};

// Names the case in googletest's messages for this parameter.
void PrintTo(const StopCase& stopCase, std::ostream* out) {
    *out << stopCase.name;
}

class SimExecutableStopTest : public SimExecutableTest,
                              public ::testing::WithParamInterface<StopCase> {};

TEST_P(SimExecutableStopTest, ShowsUpAsItsComPortAndRemovesTheLinkWhenStopped) {
    std::vector<std::string> arguments = {"--com", std::to_string(kChannel), "--no-pacing"};
    std::string portDir = ports_.Path();
    if (GetParam().portDirOption) {
        // A directory of its own, made by the program, wins over the environment's.
        portDir += "/by-option";
        arguments.insert(arguments.end(), {"--port-dir", portDir});
    }
    const pid_t pid = Start(arguments);
    const fs::path link = portDir + "/COM" + std::to_string(kChannel);
    ASSERT_TRUE(AppearsWithinPatience(link)) << Output();

    ::setenv("VELTRIX_PORT_DIR", portDir.c_str(), 1);
    // The channel layer of this process finds COM6 through VELTRIX_PORT_DIR, set just above to
    // whichever directory the program used.
    ExpectImageThrough(kChannel);

    ASSERT_EQ(::kill(pid, GetParam().signal), 0);
    // Either signal must end the program with code 0 rather than by the signal, and the link must
    // be gone; symlink_status makes even a dangling link count as still there.
    EXPECT_EQ(ExitCode(pid), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    const std::string output = Output();
    // Its output logs the parsed request and the size of its reply.
    EXPECT_NE(output.find("read request, page 0"), std::string::npos) << output;
    EXPECT_NE(output.find("sent 240 bytes"), std::string::npos) << output;
}

// One run per signal; the lambda makes each case's name the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Signals, SimExecutableStopTest,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM, false},
                                           StopCase{"SIGINT", SIGINT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A unit plugged in later and pulled out again: no link, then one that answers, then none and
// the program's end.
TEST_F(SimExecutableTest, PortAppearsAfterItsDelayAndVanishesAfterItsTime) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid =
        Start({"--com", "6", "--no-pacing", "--appear-after", "300", "--vanish-after", "1500"});
    std::this_thread::sleep_for(100ms);
    // At 100 ms, short of the 300 ms delay, there must be no link yet.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    ExpectImageThrough(kChannel);

    // No signal is sent: the program must end by itself once the unit vanishes, with code 0.
    EXPECT_EQ(ExitCode(pid), 0) << Output();
    // The 1500 ms count from the appearance, so the end comes no sooner than 300 + 1500 = 1800 ms
    // after the start.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1800ms);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
    EXPECT_NE(Output().find("veltrix-sim: unplugged"), std::string::npos) << Output();
}

// Like `veltrix-sim | head -1`: whatever reads its output takes the first line and goes.
TEST_F(SimExecutableTest, KeepsServingWhenWhatReadsItsOutputGoesAway) {
    int output[2];
    // Both ends are close-on-exec and the child gets the write end only as its stdout through
    // dup2; closing this process's write end right after Start lets the read loop see EOF should
    // the program close its stdout.
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const pid_t pid = Start(arguments_, output[1]);
    ::close(output[1]);
    std::string firstLine;
    char byte = 0;
    // Reads one byte at a time until the first newline, or until read stops returning a byte.
    while (firstLine.find('\n') == std::string::npos && ::read(output[0], &byte, 1) == 1) {
        firstLine += byte;
    }
    ::close(output[0]);
    // With the read end closed just above, the program's later output has no reader; it must go on
    // serving all the same.
    ASSERT_NE(firstLine.find("veltrix-sim: a Veltrix-7A on COM6"), std::string::npos) << firstLine;
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();

    ExpectImageThrough(kChannel);
    // Two requests, both still answered after the reader went away.
    ExpectImageThrough(kChannel);

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(ExitCode(pid), 0) << Output();
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
}

// A simulator killed without its say leaves its link leading to nothing: the next start takes
// the name over.
TEST_F(SimExecutableTest, LinkLeftByAKilledSimulatorIsReplaced) {
    const pid_t killed = Start(arguments_);
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();
    // SIGKILL gives the program no chance to remove its link, so the link stays, dangling once the
    // pty has gone with the process.
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    ::waitpid(killed, nullptr, 0);
    ASSERT_TRUE(fs::is_symlink(link_));
    ASSERT_FALSE(fs::exists(link_)) << "the killed simulator's pty must be gone";

    // The next start must replace the dangling link under the same name.
    const pid_t next = Start(arguments_);
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();
    ExpectImageThrough(kChannel);

    ASSERT_EQ(::kill(next, SIGTERM), 0);
    EXPECT_EQ(ExitCode(next), 0) << Output();
}

TEST_F(SimExecutableTest, NameThatLeadsSomewhereIsNotTakenOver) {
    const std::string other = ports_.Path() + "/someone-elses";
    // A real file, so a link to it leads somewhere.
    std::ofstream(other) << "x";
    // Both kinds of entry under COM6 are tried: a link to an existing file and a plain file.
    for (const bool isLink : {true, false}) {
        if (isLink) {
            fs::create_symlink(other, link_);
        } else {
            std::ofstream(link_) << "x";
        }

        // Each time the program must refuse with code 1 and leave the entry as it was; it is
        // removed afterwards so the next case starts from nothing.
        EXPECT_EQ(ExitCode(Start(arguments_)), 1);

        EXPECT_NE(Output().find(link_.string() + " is taken: "), std::string::npos) << Output();
        EXPECT_EQ(fs::is_symlink(link_), isLink) << "the entry must stay as it was";
        EXPECT_TRUE(!isLink || fs::read_symlink(link_) == other);
        fs::remove(link_);
    }
}

// Someone removed the first simulator's link and a second one took the name: the first, when it
// stops, must leave the second's link alone.
TEST_F(SimExecutableTest, StoppingLeavesTheLinkOfASimulatorThatTookTheNameSince) {
    const pid_t first = Start(arguments_);
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();
    // Removing the first's link lets the second take COM6 with its own pty.
    fs::remove(link_);
    const pid_t second = Start(arguments_);
    ASSERT_TRUE(AppearsWithinPatience(link_)) << Output();
    // The second's link target, to tell its link from any the first might leave.
    const fs::path secondPty = fs::read_symlink(link_);

    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(ExitCode(first), 0);

    ASSERT_TRUE(fs::is_symlink(link_));
    EXPECT_EQ(fs::read_symlink(link_), secondPty);
    ExpectImageThrough(kChannel);
    ASSERT_EQ(::kill(second, SIGTERM), 0);
    EXPECT_EQ(ExitCode(second), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
}

TEST_F(SimExecutableTest, EmptyPortDirectoryCountsAsUnset) {
    ::setenv("VELTRIX_PORT_DIR", "", 1);
    // The empty value is in the environment when Start spawns, and the setenv right after puts the
    // directory back for the rest of the test.
    const pid_t pid = Start(arguments_);
    ::setenv("VELTRIX_PORT_DIR", ports_.Path().c_str(), 1);

    EXPECT_EQ(ExitCode(pid), 1);
    EXPECT_NE(Output().find("no port directory"), std::string::npos) << Output();
    // An empty directory joined with "/COM6" would name an entry at the root, and none may appear
    // there.
    EXPECT_FALSE(fs::exists(fs::symlink_status("/COM6")));
}

}  // namespace
}  // namespace veltrix::sim
