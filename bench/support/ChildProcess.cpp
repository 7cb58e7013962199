/*
 * Starts a program with posix_spawnp, found on PATH, with this process's environment plus
 * overrides. The destructor sends SIGTERM and reaps a child that Wait has not reaped yet; Wait
 * leaves pid_ at -1, so each child is reaped once.
 */
#include "bench/support/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace veltrix::bench {

namespace {

// NAME=value entries of this process, with `changes` replacing or adding theirs.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    // An entry's name is the text before its first '='; an entry without one is compared whole.
    // Entries named in `changes` are dropped here and appended after the rest with their new
    // values.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers alias `texts`, so they are valid only while those strings live unchanged; the
// trailing null ends the argv or envp array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = EnvironmentWith(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Whatever the program prints goes to the benchmark's log, beside its own messages.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    // posix_spawnp reports failure through its return value rather than errno, so that value
    // becomes the error code.
    const int failed = ::posix_spawnp(&pid_, program.c_str(), &actions, nullptr,
                                      Pointers(argv).data(), Pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::system_error(failed, std::generic_category(), "cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        Wait();
    }
}

int ChildProcess::Wait() {
    int status = 0;
    // Retried on EINTR, so a signal during the wait does not leave the child unreaped.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

}  // namespace veltrix::bench
