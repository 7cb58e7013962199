// Other users of a port, as the open must find them and leave them: programs that hold it, and a
// look at the port from outside the channel layer.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/PseudoTerminal.h"

namespace veltrix::test {

// Another program, killed when this goes: by default `sleep`, with the port end as its standard
// input and, if given, a pty's device end as its descriptor 3.
class OtherProgram {
  public:
    explicit OtherProgram(const std::string& portPath = "", std::optional<int> deviceEnd = {});
    // `argv` as it is, started with nothing redirected.
    explicit OtherProgram(const std::vector<std::string>& argv);
    ~OtherProgram() { End(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // Its first line on standard output, once it has written it (empty after kPatienceMs).
    std::string FirstLine();
    void End();

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// A descriptor of the port end for a look from outside the channel layer; this process holds
// the pty's device end, so it is no holder of the port.
class PortLook {
  public:
    explicit PortLook(const std::string& portPath);
    ~PortLook();
    PortLook(const PortLook&) = delete;
    PortLook& operator=(const PortLook&) = delete;

    termios Line() const;
    int QueuedInput() const;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

bool SameLine(const termios& a, const termios& b);

// What the holder of a port has in it: its own line settings and input it has yet to read.
struct HolderState {
    termios line;
    int unreadInput;
};

// Gives the port the line a holder might use (9600 baud, 7 data bits, even parity, two stop
// bits) and `count` bytes from the device that nobody reads, so that an open that takes the
// port over shows.
HolderState GiveHolderLineAndInput(const sim::PseudoTerminal& port, const PortLook& look,
                                   int count);
// Whether the port still holds exactly that.
bool LeftAsItWas(const PortLook& look, const HolderState& state);

}  // namespace veltrix::test
