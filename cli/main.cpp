// veltrix: the Veltrix-7A's settings from the command line.
#include <exception>
#include <iostream>

#include "cli/CommandLine.h"
#include "cli/Interrupt.h"

int main(int argc, char** argv) {
    // Installed before any command runs, so Ctrl-C is only noted.
    veltrix::cli::CatchInterrupt();
    try {
        return veltrix::cli::RunCommandLine(argc, argv, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        // An exception escaping a command is printed, prefixed with the program's name.
        std::cerr << "veltrix: " << failure.what() << std::endl;
        return 70;
    }
}
