/*
 * Starts a program with posix_spawn, with stdin from /dev/null and stdout and stderr sent to two
 * files in a given directory, then lets tests poll those files and the process's /proc stat until
 * a condition holds or kPatienceMs passes. Each poll re-reads the whole file about every 2 ms.
 * Wait and WaitAtMost reap the child and pass its status and both files to Ended. Ended sets pid_
 * to -1, so the destructor only kills and reaps a child that was never waited for.
 */
#include "tests/cli/VeltrixProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <thread>

#include "tests/support/DeviceIo.h"

extern char** environ;

namespace veltrix::test {

namespace {

// True once `holds` does; false after kPatienceMs.
bool Await(const std::function<bool()>& holds) {
    // The condition is tested before the deadline, so it is checked at least once even if
    // kPatienceMs is zero.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Yields an empty string when the file cannot be read, for example a /proc entry of a process that
// is gone.
std::string Content(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

VeltrixProcess::VeltrixProcess(const std::vector<std::string>& arguments,
                               const std::string& directory, const std::string& program)
    : outPath_(directory + "/" + std::filesystem::path(program).filename().string() + ".out"),
      errPath_(directory + "/" + std::filesystem::path(program).filename().string() + ".err") {
    // argv points into these copies, so `words` must outlive the posix_spawn call.
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child before exec. Both output files are truncated and created with
    // mode 0600.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn does not search PATH, so `program` must be a path. It returns an error number
    // rather than setting errno.
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::system_error(failed, std::generic_category(), program);
    }
}

VeltrixProcess::~VeltrixProcess() {
    // pid_ is positive only while a started child is still unreaped.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string VeltrixProcess::ErrorsSoFar() const {
    return Content(errPath_);
}

bool VeltrixProcess::AwaitError(const std::string& text) const {
    return Await([&] { return ErrorsSoFar().find(text) != std::string::npos; });
}

bool VeltrixProcess::AwaitOutput(const std::string& text) const {
    return Await([&] { return Content(outPath_).find(text) != std::string::npos; });
}

bool VeltrixProcess::AwaitBlocked() const {
    return Await([&] {
        // "4242 (veltrix) S 1 ...": the state follows the command's name, which may hold anything.
        const std::string stat = Content("/proc/" + std::to_string(pid_) + "/stat");
        // rfind finds the last ')', so a command name that itself holds ')' cannot hide the state
        // field.
        const size_t name = stat.rfind(')');
        return name != std::string::npos && stat.compare(name + 1, 3, " S ") == 0;
    });
}

Finished VeltrixProcess::Wait() {
    int status = 0;
    // If waitpid fails, `ended` is false and the status becomes -1.
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    return Ended(ended, status);
}

Finished VeltrixProcess::WaitAtMost() {
    int status = 0;
    // WNOHANG keeps each poll from blocking. On timeout the child is killed and reaped, so no
    // zombie is left.
    if (!Await([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; })) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        return Ended(false, status);
    }
    return Ended(true, status);
}

// For example, exit(3) gives status 3, while a death by signal or a failed wait gives -1.
Finished VeltrixProcess::Ended(bool ended, int status) {
    pid_ = -1;
    const bool exited = ended && WIFEXITED(status);
    return {exited ? WEXITSTATUS(status) : -1, Content(outPath_), Content(errPath_)};
}

// The destructor of the temporary runs after Wait has set pid_ to -1, so it kills nothing.
Finished RunVeltrix(const std::vector<std::string>& arguments, const std::string& directory) {
    return VeltrixProcess(arguments, directory).Wait();
}

}  // namespace veltrix::test
