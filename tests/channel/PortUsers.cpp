/*
 * Lets tests run a second program against a port and check what it does to the port's line
 * settings and queued input. OtherProgram starts a process with posix_spawnp: either sleep with
 * the port open on its standard input and a device end optionally on descriptor 3, or a given
 * command whose standard output is piped back for FirstLine. End kills and reaps it. PortLook
 * keeps a descriptor of its own to read the port's termios and queued byte count.
 * GiveHolderLineAndInput changes the line and queues bytes, and LeftAsItWas later compares the
 * port with that state.
 */
#include "tests/channel/PortUsers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tests/support/DeviceIo.h"

extern char** environ;

namespace veltrix::test {

namespace {

// The argv pointers point into the caller's strings, so those strings must live until the spawn
// returns. On failure, the expectation records it and -1 is returned.
pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0)
        << arguments[0];
    return pid;
}

}  // namespace

OtherProgram::OtherProgram(const std::string& portPath, std::optional<int> deviceEnd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!portPath.empty()) {
        // The child opens the port itself before it runs, so the port is held by another process
        // from the moment it starts.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, portPath.c_str(),
                                         O_RDWR | O_NOCTTY, 0);
    }
    if (deviceEnd) {
        posix_spawn_file_actions_adddup2(&actions, *deviceEnd, 3);
    }
    pid_ = Spawn({"sleep", "600"}, actions);
    posix_spawn_file_actions_destroy(&actions);
}

OtherProgram::OtherProgram(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe ends out of the child except for the copy dup2 makes on stdout. The
    // parent closes its write end, so a read sees end-of-file once the child's output closes.
    EXPECT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_ = Spawn(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

std::string OtherProgram::FirstLine() {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    // Bytes are read one at a time, polling 10 ms at a time, until a newline, end-of-file or
    // error, or kPatienceMs. The newline is dropped, and on timeout the partial line is returned.
    while (output_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{output_, POLLIN, 0};
        char next = 0;
        if (::poll(&readable, 1, 10) > 0) {
            if (::read(output_, &next, 1) != 1 || next == '\n') {
                break;
            }
            line += next;
        }
    }
    return line;
}

// Both fields are reset to -1, so a second call does nothing.
void OtherProgram::End() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
}

PortLook::PortLook(const std::string& portPath)
    : fd_(::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << portPath;
}

PortLook::~PortLook() {
    ::close(fd_);
}

termios PortLook::Line() const {
    termios line{};
    EXPECT_EQ(::tcgetattr(fd_, &line), 0);
    return line;
}

int PortLook::QueuedInput() const {
    // If the ioctl fails, the count stays -1.
    int queued = -1;
    ::ioctl(fd_, FIONREAD, &queued);
    return queued;
}

// Every termios field is compared except c_line, with speeds read through cfget*speed.
bool SameLine(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b) && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

HolderState GiveHolderLineAndInput(const sim::PseudoTerminal& port, const PortLook& look,
                                   int count) {
    termios line = look.Line();
    // The line is set to 9600 baud, 7 data bits, even parity and 2 stop bits, far from the fixed
    // format, so a change made by an open would show.
    cfsetspeed(&line, B9600);
    line.c_cflag = (line.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB;
    EXPECT_EQ(::tcsetattr(look.Fd(), TCSANOW, &line), 0);
    SendFromDevice(port, std::vector<uint8_t>(static_cast<size_t>(count), 0x42));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    // The bytes reach the holder's queue asynchronously, so the count is polled for up to
    // kPatienceMs; the returned count may fall short if they never all arrive.
    while (look.QueuedInput() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {look.Line(), look.QueuedInput()};
}

// The port is unchanged only if both the unread byte count and every line setting still match what
// was given.
bool LeftAsItWas(const PortLook& look, const HolderState& state) {
    return look.QueuedInput() == state.unreadInput && SameLine(look.Line(), state.line);
}

}  // namespace veltrix::test
