// The veltrix program as a user starts it (or another of ours, such as veltrix-sim), with its
// stdout and stderr kept apart.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace veltrix::test {

struct Finished {
    int status;  // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

class VeltrixProcess {
  public:
    // Starts the program with the arguments and this process's environment; its output goes to
    // files in `directory` named after it.
    VeltrixProcess(const std::vector<std::string>& arguments, const std::string& directory,
                   const std::string& program = VELTRIX_PROGRAM);
    // Ends it (SIGKILL) unless it ended, and waits for it.
    ~VeltrixProcess();
    VeltrixProcess(const VeltrixProcess&) = delete;
    VeltrixProcess& operator=(const VeltrixProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // What it has written to stderr so far.
    std::string ErrorsSoFar() const;
    // True once stderr holds `text`; false after kPatienceMs.
    bool AwaitError(const std::string& text) const;
    // True once stdout holds `text`; false after kPatienceMs.
    bool AwaitOutput(const std::string& text) const;
    // True once its main thread sleeps, waiting in a call; false after kPatienceMs.
    bool AwaitBlocked() const;
    Finished Wait();
    // Wait, but for kPatienceMs at most: a program still running then is ended (SIGKILL) and its
    // status is -1.
    Finished WaitAtMost();

  private:
    // What it left, once it has been waited for; `ended` false when it had to be killed.
    Finished Ended(bool ended, int status);

    pid_t pid_ = -1;
    std::string outPath_;
    std::string errPath_;
};

// Runs veltrix to its end.
Finished RunVeltrix(const std::vector<std::string>& arguments, const std::string& directory);

}  // namespace veltrix::test
