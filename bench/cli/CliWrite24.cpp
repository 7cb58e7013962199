// veltrix writing and verifying 24 devices at once, as a user runs it: the program's wall time
// from start to exit against 24 simulated devices on paced lines.
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kDevices = 24;
constexpr int kRuns = 3;
constexpr auto kGoal = 1300ms;
// What no write and verify can beat: the device's time to store, and its two replies (the image
// read first and the read-back) on the line.
constexpr auto kReplies = kLineByteTime * 2 * protocol::PARAMETER_IMAGE_SIZE;

void Measure() {
    test::PortDirectory ports;
    std::vector<std::unique_ptr<sim::SimulatedDevice>> devices;
    std::vector<std::string> arguments = {"--quiet", "write", ports.Path() + "/settings.json",
                                          "--force", "--no-backup"};
    for (int com = 0; com < kDevices; ++com) {
        devices.push_back(std::make_unique<sim::SimulatedDevice>(
            sim::SimulatedDevice::Options{.comNumber = com, .portDir = ports.Path()}));
        arguments.push_back("COM" + std::to_string(com));
    }
    const auto factory = sim::FactoryImage();
    std::ofstream(ports.Path() + "/settings.json") << settings::WriteSettingsFile(
        settings::LoadSettings(factory), settings::LoadIdentity(factory));

    Samples runs;
    Samples sleeps;
    for (int run = 0; run < kRuns; ++run) {
        sleeps.push_back(TimeOf([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(protocol::WRITE_WAIT_MS));
        }));
        int status = 0;
        runs.push_back(TimeOf([&] { status = ChildProcess(VELTRIX_PROGRAM, arguments).Wait(); }));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("veltrix write failed");
        }
    }
    const auto median = Percentile(runs, 50);
    const auto floor = Percentile(sleeps, 50) + kReplies;
    Report({"veltrix write to 24 devices at once, written and verified, wall, median of 3",
            DurationText(median),
            "bare 1000 ms sleep + two replies on the line: " + DurationText(floor),
            "< " + DurationText(kGoal),
            Below(median.count(), std::chrono::nanoseconds(kGoal).count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
