// veltrix-sim: a simulated Veltrix-7A for trying the tool, by hand or from scripts, without
// hardware.
#include <pthread.h>
#include <signal.h>
#include <string.h>

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "sim/CommandLine.h"
#include "sim/PluggableDevice.h"

using namespace veltrix::sim;

namespace {

// The signal that came first, or 0 when `milliseconds` passed first (0: no time limit).
int AwaitStop(const sigset_t& stops, uint32_t milliseconds) {
    if (milliseconds == 0) {
        int received = 0;
        sigwait(&stops, &received);
        return received;
    }
    const timespec limit{static_cast<time_t>(milliseconds / 1000),
                         static_cast<long>(milliseconds % 1000) * 1000000};
    const int received = sigtimedwait(&stops, nullptr, &limit);
    return received > 0 ? received : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const std::invalid_argument& wrong) {
        std::cerr << "veltrix-sim: " << wrong.what() << "\nTry 'veltrix-sim --help'.\n";
        return 2;
    }
    if (line.help) {
        std::cout << Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "veltrix-sim " VELTRIX_VERSION "\n";
        return 0;
    }
    if (!line.quiet) {
        line.device.log = [](const std::string& text) { std::cout << text << std::endl; };
    }

    // Whatever reads our output may go away (veltrix-sim | head -1): the device keeps serving,
    // and lines that cannot be written are lost.
    signal(SIGPIPE, SIG_IGN);

    // Blocked before the device thread starts, so only the wait below ever takes them and the
    // link is removed on these ways out. A link left by any other (SIGKILL) leads to nothing
    // once the pty is gone, and the next start replaces it.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stops, stop);
    }
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    try {
        PluggableDevice device(line.device);
        int received = line.appearAfterMs > 0 ? AwaitStop(stops, line.appearAfterMs) : 0;
        if (received == 0) {
            device.Plug();
            if (!line.quiet) {
                std::cout << "veltrix-sim: a Veltrix-7A on COM" << line.device.comNumber << ", "
                          << device.LinkPath() << " -> " << device.PortPath() << ", "
                          << (line.device.paced ? "paced at 115200 baud" : "unpaced")
                          << ". Ctrl-C stops it." << std::endl;
            }
            received = AwaitStop(stops, line.vanishAfterMs);
        }
        if (!line.quiet) {
            std::cout << "veltrix-sim: "
                      << (received == 0 ? std::string("unplugged")
                                        : std::string("stopping on ") + strsignal(received))
                      << std::endl;
        }
    } catch (const std::exception& failure) {
        std::cerr << "veltrix-sim: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
