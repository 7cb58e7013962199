// veltrix read of one device as a user runs it, from the program's start to its exit, against a
// simulated device on a paced line: process start and the bytes on the line, nothing more.
#include <sys/wait.h>

#include "bench/support/ChildProcess.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "protocol/Requests.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kRuns = 15;
constexpr auto kLineTime =
    kLineByteTime * (protocol::READ_REQUEST_SIZE + protocol::PARAMETER_IMAGE_SIZE);

// The median wall time of the program run with `arguments`, which must succeed.
std::chrono::nanoseconds MedianRun(const std::vector<std::string>& arguments) {
    Samples runs;
    for (int run = 0; run < kRuns; ++run) {
        int status = 0;
        runs.push_back(TimeOf([&] { status = ChildProcess(VELTRIX_PROGRAM, arguments).Wait(); }));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("veltrix failed");
        }
    }
    return Percentile(runs, 50);
}

void Measure() {
    test::PortDirectory ports;
    const sim::SimulatedDevice device({.comNumber = 3, .portDir = ports.Path()});
    const auto version = MedianRun({"--version"});
    const auto read = MedianRun({"--quiet", "read", "COM3", "--json"});
    ReportAboveFloor("veltrix read COM3, start to exit, median of 15", read, version + kLineTime,
                     "veltrix --version + 244 bytes on the line", 15ms);
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
