// veltrix ports with 24 simulated devices present: every channel opened and closed, at once.
#include <sys/wait.h>

#include <memory>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/OpenChannel.h"
#include "bench/support/Samples.h"
#include "channel/Channels.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kDevices = 24;
constexpr int kRuns = 7;
constexpr auto kGoal = 60ms;

void Measure() {
    test::PortDirectory ports;
    std::vector<std::unique_ptr<sim::SimulatedDevice>> devices;
    for (int com = 0; com < kDevices; ++com) {
        // Each device stays alive until Measure returns, so all 24 are present through every run
        // of the child program.
        devices.push_back(std::make_unique<sim::SimulatedDevice>(
            sim::SimulatedDevice::Options{.comNumber = com, .portDir = ports.Path()}));
    }
    Samples runs;
    Samples probes;
    for (int run = 0; run < kRuns; ++run) {
        // One channel opened and closed in this process: what each of the 24 costs at least.
        probes.push_back(TimeOf([] {
            OpenChannel(0);
            vci::CloseChannel(0);
        }));
        int status = 0;
        runs.push_back(TimeOf([&] {
            // The run's time covers starting the child, its "ports --json" work and waiting for
            // its exit.
            status = ChildProcess(VELTRIX_PROGRAM, {"ports", "--json"}).Wait();
        }));
        // A child that did not exit normally, or exited with a nonzero status, ends the
        // measurement with an exception.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("veltrix ports failed");
        }
    }
    const auto median = Percentile(runs, 50);
    // Only the child's median is judged against the 60 ms goal. The probe's median is shown beside
    // it for comparison.
    Report({"veltrix ports with 24 devices present, wall, median of 7", DurationText(median),
            "one open + close in this process: " + DurationText(Percentile(probes, 50)),
            "< " + DurationText(kGoal),
            Below(median.count(), std::chrono::nanoseconds(kGoal).count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
