// The command line of veltrix: its commands and options, and which command runs.
#pragma once

#include <ostream>

namespace veltrix::cli {

// Parses the arguments, runs the command and returns the exit status. Help, version and usage
// errors go to `out` and `err`; the command speaks through a Console on the same streams.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace veltrix::cli
