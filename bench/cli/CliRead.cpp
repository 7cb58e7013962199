// The command line's read of one device, through the channel layer, against a simulated device
// on a paced line: it is to finish once the reply is in, not after the read's whole wait.
#include <sstream>

#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "cli/Console.h"
#include "cli/DeviceSession.h"
#include "protocol/Requests.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kChannel = 0;
constexpr int kReads = 20;
constexpr auto kGoal = 30ms;
constexpr auto kLineTime =
    kLineByteTime * (protocol::READ_REQUEST_SIZE + protocol::PARAMETER_IMAGE_SIZE);

void Measure() {
    test::PortDirectory ports;
    const sim::SimulatedDevice device({.comNumber = kChannel, .portDir = ports.Path()});
    std::ostringstream ignored;
    cli::Console console(ignored, ignored, {.quiet = true});
    const cli::PortTarget target{"COM0", kChannel};
    cli::DeviceSession session(target, console, console.AddDevice(target.label));
    if (session.Open()) {
        throw std::runtime_error("cannot open COM0");
    }
    Samples reads;
    for (int i = 0; i < kReads; ++i) {
        protocol::ParameterImage image;
        bool read = false;
        reads.push_back(TimeOf([&] { read = session.Read(image).Succeeded(); }));
        if (!read || image != device.Image()) {
            throw std::runtime_error("a read failed");
        }
    }
    const auto median = Percentile(reads, 50);
    Report({"veltrix read of one device, median / p95 (request → image checked, paced device)",
            DurationText(median) + " / " + DurationText(Percentile(reads, 95)),
            DurationText(kLineTime) + " (244 bytes at 115200 baud)",
            "< " + DurationText(kGoal) + " median",
            Below(median.count(), std::chrono::nanoseconds(kGoal).count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
