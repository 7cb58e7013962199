// What the open's look for other holders of a port costs against the descriptors open on the
// machine: every open of a port pays it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Samples.h"
#include "channel/linux/PortHolders.h"
#include "tests/support/ManyDescriptors.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

// Each descriptor count gets seven looks and seven listings, and only their medians are reported,
// so one slow pass cannot set a row's figure.
constexpr int kLooks = 7;
// Extra descriptors opened for each row on top of what the machine already has; the 0 row gives
// the look's cost with nothing added.
constexpr size_t kDescriptorCounts[] = {0, 25000, 50000, 100000};
// Only the row whose count equals this value is judged against kGoal; the other rows report with
// no goal.
constexpr size_t kGoalDescriptors = 100000;
constexpr auto kGoal = 60ms;

// Counts from the last listing in a row, shown beside the look's median so the figure can be read
// against how much there was to walk.
struct MachineSize {
    size_t processes = 0;
    size_t descriptors = 0;
};

// Every descriptor table listed and nothing asked of any descriptor: the least a walk of them
// costs.
MachineSize ListEveryTable() {
    MachineSize size;
    const int procfs = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* processes = ::fdopendir(procfs);
    while (const dirent* process = ::readdir(processes)) {
        // Only entries whose names start with a digit are counted as processes; names such as
        // "self" are skipped.
        if (process->d_name[0] < '0' || process->d_name[0] > '9') {
            continue;
        }
        ++size.processes;
        const std::string table = std::string(process->d_name) + "/fd";
        // Opened relative to /proc, as "<pid>/fd". A table that cannot be opened still counts its
        // process but adds no descriptors.
        const int fd = ::openat(procfs, table.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (DIR* descriptors = fd >= 0 ? ::fdopendir(fd) : nullptr) {
            while (const dirent* descriptor = ::readdir(descriptors)) {
                // Skips the "." and ".." entries; each other name counts as one descriptor.
                size.descriptors += descriptor->d_name[0] != '.';
            }
            ::closedir(descriptors);
        }
    }
    ::closedir(processes);
    return size;
}

void MeasureWith(size_t extraDescriptors, const std::string& portPath) {
    // load lives until this function returns, so the extra descriptors last through every look and
    // listing of the row.
    const test::ManyDescriptors load(extraDescriptors);
    // O_NOCTTY keeps the port from becoming the process's controlling terminal.
    const int fd = ::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    struct stat node {};
    if (fd < 0 || ::fstat(fd, &node) != 0) {
        throw std::runtime_error("cannot open " + portPath);
    }
    Samples looks;
    Samples listings;
    MachineSize size;
    for (int i = 0; i < kLooks; ++i) {
        // The listing runs just before each look, in the same loop, so both meet the same
        // descriptors and load.
        listings.push_back(TimeOf([&] { size = ListEveryTable(); }));
        vci::PortHolder holder;
        looks.push_back(TimeOf([&] {
            // A holder found means the look's result is not the case being timed, so the row is
            // abandoned rather than reported.
            if (vci::FindOtherHolder(fd, node, false, holder)) {
                throw std::runtime_error("the port is held");
            }
        }));
    }
    ::close(fd);
    const auto look = Percentile(looks, 50);
    const bool hasGoal = extraDescriptors == kGoalDescriptors;
    Report(
        {"Open's look for other holders (lock files, walk of /proc), " +
             std::to_string(extraDescriptors) + " descriptors added, median",
         DurationText(look),
         "listing every descriptor table: " + DurationText(Percentile(listings, 50)) + " (" +
             std::to_string(size.processes) + " processes, " + std::to_string(size.descriptors) +
             " descriptors)",
         hasGoal ? "< " + DurationText(kGoal) : "",
         hasGoal ? Below(look.count(), std::chrono::nanoseconds(kGoal).count()) : Verdict::NoGoal});
}

void Measure() {
    test::PortDirectory ports;
    const std::string path = ports.AddPort(0).PortPath();
    for (const size_t count : kDescriptorCounts) {
        MeasureWith(count, path);
    }
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
