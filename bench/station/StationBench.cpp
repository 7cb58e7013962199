// The station in this process against units on paced lines: from a port appearing to its PASS,
// for one unit and for 24 at once; and veltrix watch on 24 empty slots, idle, as a program.
#include <sys/wait.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/Figure.h"
#include "bench/support/Format.h"
#include "bench/support/Line.h"
#include "bench/support/Samples.h"
#include "protocol/Requests.h"
#include "protocol/Transactions.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "sim/PluggableDevice.h"
#include "station/Station.h"
#include "tests/station/WantedSettings.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kSlots = 24;
constexpr int kRunsOfOne = 5;
constexpr int kRunsOfAll = 3;
constexpr auto kSettle = 500ms;
constexpr auto kIdleSpell = 10s;
// The read request and its reply, twice: the read that decides, and the verifying read.
constexpr auto kReadsOnLine =
    kLineByteTime * 2 * (protocol::READ_REQUEST_SIZE + protocol::PARAMETER_IMAGE_SIZE);

// Counts the units that passed; the bench waits on it.
class PassCounter : public station::StationObserver {
  public:
    void SlotChanged(const station::SlotStatus& status) override {
        std::lock_guard lock(mutex_);
        armed_ += status.state == station::SlotState::Armed ? 1 : 0;
        changed_.notify_all();
    }
    void UnitRecorded(const station::UnitRecord& record, const std::error_code&) override {
        if (record.outcome != station::Outcome::Written) {
            throw std::runtime_error("a unit failed: " + record.port);
        }
    }
    void CountsChanged(const station::Counts& counts) override {
        std::lock_guard lock(mutex_);
        passed_ = counts.passed;
        changed_.notify_all();
    }

    void AwaitArmed(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return armed_ >= count; });
    }
    void AwaitPassed(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return passed_ >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t armed_ = 0;
    size_t passed_ = 0;
};

// `runs` times, `units` fresh units plugged at once: the time from the plug to the last PASS.
Samples PlugToPass(const test::PortDirectory& ports, size_t units, int runs) {
    std::vector<station::SlotPort> slots;
    for (size_t com = 0; com < units; ++com) {
        slots.push_back({static_cast<int32_t>(com), "", "COM" + std::to_string(com)});
    }
    PassCounter counter;
    station::Station station({.slots = slots,
                              .settings = settings::AllOf(test::WantedSettings()),
                              .settingsFile = "wanted.json",
                              .backups = ports.Path() + "/backups",
                              .logFile = ports.Path() + "/shift.jsonl",
                              .logDirectory = {},
                              .retries = 0,
                              .settle = kSettle,
                              .count = 0},
                             counter);
    std::thread running([&] { station.Run(); });
    counter.AwaitArmed(units);
    Samples samples;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::unique_ptr<sim::PluggableDevice>> plugged;
        for (size_t com = 0; com < units; ++com) {
            plugged.push_back(std::make_unique<sim::PluggableDevice>(sim::SimulatedDevice::Options{
                .comNumber = static_cast<int>(com), .portDir = ports.Path(), .paced = true}));
        }
        const auto started = Clock::now();
        for (auto& unit : plugged) {
            unit->Plug();
        }
        counter.AwaitPassed(units * (run + 1));
        samples.push_back(Clock::now() - started);
        plugged.clear();  // unplugged: the slots are armed again
        counter.AwaitArmed(units * (run + 2));
    }
    station.Stop();
    running.join();
    return samples;
}

// The CPU that veltrix watch uses over `spell` with 24 slots and no unit, as a share of a core.
double IdleShare(const test::PortDirectory& ports, std::chrono::seconds spell) {
    std::ofstream(ports.Path() + "/wanted.json")
        << settings::WriteSettingsFile(test::WantedSettings(), {});
    ChildProcess watch(
        VELTRIX_PROGRAM,
        {"--quiet", "watch", ports.Path() + "/wanted.json", "--log", ports.Path() + "/idle.jsonl"},
        {{"XDG_RUNTIME_DIR", ports.Path() + "/run"}});
    // Past its start: the share is of a station that waits.
    std::this_thread::sleep_for(1s);
    // Nanoseconds on a CPU, of every thread: the first field of each thread's schedstat.
    const auto onCpu = [&] {
        const std::filesystem::path tasks = "/proc/" + std::to_string(watch.Pid()) + "/task";
        double total = 0;
        for (const auto& task : std::filesystem::directory_iterator(tasks)) {
            double nanoseconds = 0;
            std::ifstream(task.path() / "schedstat") >> nanoseconds;
            total += nanoseconds;
        }
        return total;
    };
    const double before = onCpu();
    std::this_thread::sleep_for(spell);
    return (onCpu() - before) / std::chrono::duration<double, std::nano>(spell).count();
}

void Measure() {
    test::PortDirectory ports;
    ::setenv("XDG_STATE_HOME", ports.Path().c_str(), 1);
    Samples sleeps;
    for (int i = 0; i < 3; ++i) {
        sleeps.push_back(TimeOf([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(protocol::WRITE_WAIT_MS));
        }));
    }
    const auto floor = kSettle + kReadsOnLine + kLineByteTime * protocol::WRITE_REQUEST_SIZE +
                       Percentile(sleeps, 50);
    const std::string floorText =
        "settle 500 ms + read, write and verify on the line + bare 1000 ms sleep";

    ReportAboveFloor("station: a unit plugged in → PASS, median of 5",
                     Percentile(PlugToPass(ports, 1, kRunsOfOne), 50), floor, floorText, 50ms);
    ReportAboveFloor("station: 24 units plugged in at once → all PASS, median of 3",
                     Percentile(PlugToPass(ports, kSlots, kRunsOfAll), 50), floor, floorText,
                     150ms);

    const double share =
        IdleShare(ports, std::chrono::duration_cast<std::chrono::seconds>(kIdleSpell));
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.3f %%", share * 100);
    Report({"veltrix watch on 24 empty slots, idle: CPU over 10 s, share of a core", measured,
            "none", "< 0.2 %", Below(share * 100, 0.2)});
}

}  // namespace
}  // namespace veltrix::bench

int main() {
    veltrix::bench::Measure();
}
