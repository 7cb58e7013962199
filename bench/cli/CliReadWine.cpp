// The command line's read of one device as a Windows program: veltrix.exe under Wine, started and
// timed whole, beside the Linux veltrix reading the same paced device. ./benchmark makes a Wine
// prefix with that device as COM3 and names veltrix.exe in VELTRIX_WINDOWS_PROGRAM when Wine and
// mingw-w64 are installed; without them this program reports nothing.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Samples.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;

constexpr char kWine[] = "/usr/lib/wine/wine64";
constexpr int kRuns = 15;
// What Wine may add to a read beyond what starting a program under it costs.
constexpr auto kAllowance = 100ms;

std::chrono::nanoseconds Run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment = {}) {
    int status = 0;
    const auto took =
        TimeOf([&] { status = ChildProcess(program, arguments, environment).Wait(); });
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed");
    }
    return took;
}

void Measure(const std::string& windowsProgram, const std::string& prefix) {
    // The Linux program reaches the same device through the port directory that the prefix's
    // COM3 links into.
    const std::filesystem::path portDir =
        std::filesystem::read_symlink(std::filesystem::path(prefix) / "dosdevices" / "com3")
            .parent_path();
    const std::map<std::string, std::string> onLinuxEnvironment{
        {"VELTRIX_PORT_DIR", portDir.string()}};
    Samples underWine;
    Samples onLinux;
    Samples wineStarts;
    // Interleaved, so that the machine's load weighs on all three alike.
    for (int run = 0; run < kRuns; ++run) {
        underWine.push_back(Run(kWine, {windowsProgram, "read", "COM3", "--json", "--quiet"}));
        onLinux.push_back(
            Run(VELTRIX_PROGRAM, {"read", "COM3", "--json", "--quiet"}, onLinuxEnvironment));
        wineStarts.push_back(Run(kWine, {windowsProgram, "--version"}));
    }
    const auto median = Percentile(underWine, 50);
    const auto linuxMedian = Percentile(onLinux, 50);
    const auto startMedian = Percentile(wineStarts, 50);
    const auto goal = linuxMedian + startMedian + kAllowance;
    Report({"veltrix.exe read of one device under Wine, start to exit, median / p95 (paced device)",
            DurationText(median) + " / " + DurationText(Percentile(underWine, 95)),
            "Linux veltrix, same device: " + DurationText(linuxMedian) +
                "; veltrix.exe --version under Wine: " + DurationText(startMedian),
            "< " + DurationText(goal) + " (both + " + DurationText(kAllowance) + ")",
            Below(median.count(), goal.count())});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    const char* windowsProgram = std::getenv("VELTRIX_WINDOWS_PROGRAM");
    const char* prefix = std::getenv("WINEPREFIX");
    if (windowsProgram == nullptr || prefix == nullptr) {
        std::cerr << "no Wine prefix with a simulated COM3 (Wine or mingw-w64 missing): nothing "
                     "to measure\n";
        return 0;
    }
    veltrix::bench::Measure(windowsProgram, prefix);
}
