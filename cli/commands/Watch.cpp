// veltrix watch: a production line. Every unit plugged into a watched slot gets the settings
// file once, with a record of it; see station/Station.h.
#include <atomic>
#include <thread>

#include "channel/vci.h"
#include "cli/Interrupt.h"
#include "cli/Messages.h"
#include "cli/SettingsFileArgument.h"
#include "cli/StationBoard.h"
#include "cli/commands/Commands.h"
#include "settings/Backups.h"
#include "station/RecordLog.h"
#include "station/SlotLocks.h"
#include "station/Station.h"

namespace veltrix::cli {

namespace {

using namespace std::chrono_literals;

// How often the waiting command looks for Ctrl-C, which its handler only notes.
constexpr auto INTERRUPT_LOOK = 50ms;

// The slots named, and every COM entry when none is named or with --all-slots. Nothing, after
// saying why, when a name is no port or no channel is left for one.
std::optional<std::vector<PortTarget>> SlotTargets(Console& console, const WatchOptions& options) {
    std::vector<std::string> names = options.ports;
    if (names.empty() || options.allSlots) {
        for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
            names.push_back(ComName(channel));
        }
    }
    auto targets = TargetsOf(names);
    if (const std::string* wrong = std::get_if<std::string>(&targets)) {
        console.Error(*wrong + NO_PORT_NAMED);
        return std::nullopt;
    }
    for (const PortTarget& target : std::get<std::vector<PortTarget>>(targets)) {
        if (!target.channel) {
            console.Error(target.label + TOO_MANY_SLOTS);
            return std::nullopt;
        }
    }
    return std::get<std::vector<PortTarget>>(targets);
}

// Runs the station until it ends by itself (--count) or a signal stops it.
void RunUntilStopped(station::Station& engine, StationBoard& board) {
    DeferInterrupts();
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        engine.Run();
        ended = true;
    });
    bool told = false;
    while (!ended) {
        if (Interrupted() && !told) {
            told = true;
            board.Error(INTERRUPTED_STATION);
            engine.Stop();
        }
        std::this_thread::sleep_for(INTERRUPT_LOOK);
    }
    worker.join();
}

}  // namespace

ExitStatus RunWatch(Console& console, std::ostream& out, std::ostream& err,
                    const WatchOptions& options) {
    auto read = ReadSettingsFileArgument(console, options.file);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&read)) {
        return *status;
    }
    const std::optional<std::filesystem::path> backups = settings::BackupDirectory();
    const std::optional<std::filesystem::path> logs = station::LogDirectory();
    const std::optional<std::filesystem::path> locks = station::LockDirectory();
    if (!backups || !logs || !locks) {
        console.Error(NO_STATE_PLACE);
        return ExitStatus::BackupFailed;
    }
    const std::optional<std::vector<PortTarget>> targets = SlotTargets(console, options);
    if (!targets) {
        return ExitStatus::Usage;
    }
    station::StationOptions plan{.slots = {},
                                 .settings = std::get<settings::NamedSettings>(std::move(read)),
                                 .settingsFile = options.file,
                                 .backups = *backups,
                                 .logFile = options.log,
                                 .logDirectory = *logs,
                                 .retries = options.retries,
                                 .settle = std::chrono::milliseconds(options.settleMs),
                                 .count = options.count};
    std::vector<std::string> labels;
    std::vector<std::string> entries;
    for (const PortTarget& target : *targets) {
        plan.slots.push_back({*target.channel, target.devicePath, target.label});
        labels.push_back(target.label);
        entries.push_back(station::EntryOf(plan.slots.back()));
    }
    auto held = station::SlotLocks::Take(entries, *locks);
    if (const auto* other = std::get_if<station::HeldSlot>(&held)) {
        console.Error(labels[other->slot] + ": watched by another station" +
                      (other->pid != 0 ? " (pid " + std::to_string(other->pid) + ")" : "") +
                      "; stop it first.");
        return ExitStatus::PortUnavailable;
    }
    if (const auto* error = std::get_if<std::error_code>(&held)) {
        console.Error(locks->string() + ": " + error->message());
        return ExitStatus::Usage;
    }
    StationBoard board(out, err, console.Options(), options.json, labels);
    station::Station engine(std::move(plan), board);
    RunUntilStopped(engine, board);
    board.End();
    return board.Status();
}

}  // namespace veltrix::cli
