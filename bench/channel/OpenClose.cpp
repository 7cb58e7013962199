// What opening and closing a channel cost, as port discovery pays it for every port that opens,
// and the part of the open that looks for other programs holding the port.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Samples.h"
#include "channel/posix/PortHolders.h"
#include "channel/vci.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kChannel = 0;
constexpr int kCycles = 15;
constexpr auto kCloseWait = 200ms;
// Start-up may spend 50 ms beyond the closes' waits with 8 ports: about 6 ms per port.
constexpr auto kCycleAllowance = std::chrono::microseconds(50ms) / 8;

std::string MedianAndMax(const Samples& samples) {
    return DurationText(Percentile(samples, 50)) + " (max " +
           DurationText(Percentile(samples, 100)) + ")";
}

// Processes and their descriptors that the walk of /proc looks at.
std::string MachineSize() {
    size_t processes = 0;
    size_t descriptors = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        ++processes;
        std::error_code unreadable;
        for (std::filesystem::directory_iterator fd(entry.path() / "fd", unreadable), end;
             !unreadable && fd != end; fd.increment(unreadable)) {
            ++descriptors;
        }
    }
    return std::to_string(processes) + " processes, " + std::to_string(descriptors) +
           " descriptors";
}

void MeasureHolderLook(const std::string& portPath) {
    const int fd = ::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    struct stat node {};
    if (fd < 0 || ::fstat(fd, &node) != 0) {
        throw std::runtime_error("cannot open " + portPath);
    }
    Samples looks;
    for (int i = 0; i < kCycles * 4; ++i) {
        vci::PortHolder holder;
        looks.push_back(TimeOf([&] {
            if (vci::FindOtherHolder(fd, node, false, holder)) {
                throw std::runtime_error("the port is held");
            }
        }));
    }
    ::close(fd);
    Report({"Open's look for other holders (UUCP lock files, walk of /proc), part of the open",
            MedianAndMax(looks), MachineSize() + " on this machine", "", Verdict::NoGoal});
}

void Measure() {
    test::PortDirectory ports;
    const std::string path = ports.AddPort(kChannel).LinkPath();

    Samples bareOpens;
    Samples opens;
    Samples closes;
    Samples cycles;
    for (int i = 0; i < kCycles; ++i) {
        bareOpens.push_back(
            TimeOf([&] { ::close(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)); }));
        int32_t opened = 0;
        opens.push_back(TimeOf([&] { opened = VCI_OpenDevice(kChannel); }));
        if (opened != 1) {
            throw std::runtime_error("cannot open the channel");
        }
        closes.push_back(TimeOf([&] { VCI_CloseDevice(kChannel); }));
        cycles.push_back(opens.back() + closes.back());
    }

    Report({"Open of a channel (port, line settings, reader started)", MedianAndMax(opens),
            "open() + close() of the same tty: " + DurationText(Percentile(bareOpens, 50)), "",
            Verdict::NoGoal});
    Report({"Close of an open channel", MedianAndMax(closes),
            DurationText(kCloseWait) + " (the close's fixed wait)", "", Verdict::NoGoal});
    const auto cycle = Percentile(cycles, 50);
    Report({"Open + close, port discovery's cost per port (median)", DurationText(cycle),
            DurationText(kCloseWait), "< " + DurationText(kCloseWait + kCycleAllowance),
            Below(cycle.count(), std::chrono::nanoseconds(kCloseWait + kCycleAllowance).count())});
    MeasureHolderLook(path);
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
