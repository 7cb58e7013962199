// How `veltrix watch` shows its station: on a terminal a board, one line per slot redrawn in
// place (several slots a line where the terminal is too short for one each) with the shift's
// counts at its foot; elsewhere a plain line per slot's change; with --json one JSON event per
// line on stdout and no board.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/LiveLines.h"
#include "station/StationEvents.h"

namespace veltrix::cli {

class StationBoard : public station::StationObserver {
  public:
    // `labels`: how each slot is named, in the station's order of slots.
    StationBoard(std::ostream& out, std::ostream& err, const ConsoleOptions& options, bool json,
                 std::vector<std::string> labels);

    void SlotChanged(const station::SlotStatus& status) override;
    void UnitRecorded(const station::UnitRecord& record, const std::error_code& logError) override;
    void CountsChanged(const station::Counts& counts) override;

    // A line on stderr, above the board.
    void Error(const std::string& line);
    // The board stays as it is drawn; the shift's counts follow on stdout.
    void End();
    // 0 when every unit passed, else the highest status of the failed ones; a record that could
    // not be written makes it at least 2.
    ExitStatus Status() const;

  private:
    struct Slot {
        std::string label;
        std::optional<station::SlotState> state{};  // none until the station says
        std::string detail;  // the serial number, the try, what became of its unit
    };

    // With mutex_ held.
    std::vector<std::string> BoardLines() const;
    std::string CellOf(const Slot& slot) const;
    std::string Foot() const;

    std::ostream& out_;
    std::ostream& err_;
    const ConsoleOptions options_;
    const bool json_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::string> outcomes_;  // of each slot's last unit
    station::Counts counts_;
    ExitStatus status_ = ExitStatus::Done;
    LiveLines lines_;
    bool live_;
};

// The status `veltrix write` gives a device that failed so.
ExitStatus StatusOfFailure(station::Failure failure);

}  // namespace veltrix::cli
