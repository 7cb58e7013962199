#include "cli/StationBoard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "cli/Reports.h"
#include "cli/TerminalCodes.h"
#include "settings/SettingsFile.h"
#include "station/RecordJson.h"
#include "wording/SettingTexts.h"
#include "wording/StationTexts.h"

namespace veltrix::cli {

namespace {

using station::SlotState;

// Below the board: a blank line, the counts, and the row the cursor stays on.
constexpr size_t FOOT_ROWS = 3;
// The gap between cells that share one board line.
constexpr char CELL_GAP[] = "   ";

// nullptr means no colour, and the board then tells Coloured not to colour that cell.
const char* ColourOf(SlotState state) {
    switch (state) {
        case SlotState::Passed:
            return GREEN;
        case SlotState::Failed:
            return RED;
        case SlotState::PresentAtStart:
            return YELLOW;
        default:
            return nullptr;
    }
}

bool UnitDone(SlotState state) {
    return state == SlotState::Passed || state == SlotState::Failed;
}

std::string PerHour(const station::Counts& counts, std::chrono::steady_clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", station::UnitsPerHour(counts, elapsed));
    return text;
}

}  // namespace

// Groups the kinds of station failure into exit statuses. A value outside the listed cases falls
// to NoAnswer.
ExitStatus StatusOfFailure(station::Failure failure) {
    using station::Failure;
    switch (failure) {
        case Failure::PortUnavailable:
        case Failure::RemovedBeforeWrite:
        case Failure::RemovedDuringWrite:
            return ExitStatus::PortUnavailable;
        case Failure::NoAnswer:
        case Failure::BadReply:
        case Failure::WriteNotSent:
        case Failure::ReadBackFailed:
            return ExitStatus::NoAnswer;
        case Failure::ReadBackDiffers:
            return ExitStatus::ReadBackDiffers;
        case Failure::BackupFailed:
            return ExitStatus::BackupFailed;
    }
    return ExitStatus::NoAnswer;
}

StationBoard::StationBoard(std::ostream& out, std::ostream& err, const ConsoleOptions& options,
                           bool json, std::vector<std::string> labels)
    : out_(out),
      err_(err),
      options_(options),
      json_(json),
      outcomes_(labels.size()),
      lines_(err),
      live_(options.live && !options.quiet && !json &&
            (options.rows == 0 || options.rows > FOOT_ROWS)) {
    for (std::string& label : labels) {
        // Each slot starts with no state, which is shown as Armed.
        slots_.push_back({std::move(label), std::nullopt, {}});
    }
}

void StationBoard::SlotChanged(const station::SlotStatus& status) {
    std::lock_guard lock(mutex_);
    // at() throws on a slot number out of range instead of writing past the end.
    Slot& slot = slots_.at(status.slot);
    std::string detail = status.device ? settings::SerialNumberText(*status.device) : "";
    if (UnitDone(status.state)) {
        // Once a unit is done, its detail adds the outcome text UnitRecorded stored. Before that,
        // a retry adds its attempt, e.g. "24-07-1A-03 (try 2)".
        detail += (detail.empty() ? "" : " ") + ("(" + outcomes_[status.slot] + ")");
    } else if (status.attempt > 1) {
        detail += (detail.empty() ? "" : " ") + ("(try " + std::to_string(status.attempt) + ")");
    }
    // An unchanged state and detail produce no event, no redraw and no line.
    if (slot.state == status.state && slot.detail == detail) {
        return;
    }
    slot.state = status.state;
    slot.detail = detail;
    if (json_) {
        out_ << JsonLine({{"event", "slot"},
                          {"slot", status.slot},
                          {"port", slot.label},
                          {"state", station::SlotStateName(status.state)},
                          {"attempt", status.attempt},
                          {"serialNumber",
                           status.device
                               ? nlohmann::ordered_json(settings::SerialNumberText(*status.device))
                               : nlohmann::ordered_json()}})
             << std::flush;
    } else if (live_) {
        lines_.Draw(BoardLines());
    } else if (!options_.quiet) {
        // Without a live board, each change becomes one plain line on err.
        err_ << CellOf(slot) << '\n' << std::flush;
    }
}

void StationBoard::UnitRecorded(const station::UnitRecord& record,
                                const std::error_code& logError) {
    std::lock_guard lock(mutex_);
    outcomes_.at(record.slot) = wording::RecordOutcomeText(record);
    if (record.failure) {
        // A failed unit is folded into status_ through Worst with its mapped exit status.
        status_ = Worst(status_, StatusOfFailure(*record.failure));
    }
    if (logError) {
        // A record that could not be logged folds Usage into status_, and the error is printed
        // above the board.
        status_ = Worst(status_, ExitStatus::Usage);
        lines_.Print(slots_[record.slot].label + ": the unit's record was not written: " +
                         wording::WriteErrorText(logError),
                     err_);
    }
    if (json_) {
        out_ << JsonLine({{"event", "unit"},
                          {"record", nlohmann::ordered_json::parse(station::RecordLine(record))}})
             << std::flush;
    }
}

void StationBoard::CountsChanged(const station::Counts& counts) {
    std::lock_guard lock(mutex_);
    counts_ = counts;
    if (json_) {
        out_ << JsonLine(
                    {{"event", "counts"}, {"passed", counts.passed}, {"failed", counts.failed}})
             << std::flush;
    } else if (live_) {
        lines_.Draw(BoardLines());
    }
}

void StationBoard::Error(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.Print(line, err_);
}

void StationBoard::End() {
    std::lock_guard lock(mutex_);
    // Turning live_ off stops later changes from redrawing. Leave keeps the board on screen, so
    // the foot is printed below it.
    live_ = false;
    lines_.Leave();
    if (json_) {
        out_ << JsonLine({{"event", "end"},
                          {"units", counts_.passed + counts_.failed},
                          {"passed", counts_.passed},
                          {"failed", counts_.failed}})
             << std::flush;
    } else {
        out_ << Foot() << '\n' << std::flush;
    }
}

ExitStatus StationBoard::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string StationBoard::CellOf(const Slot& slot) const {
    // Each label is padded to the longest label so the states line up in one column.
    size_t labelWidth = 0;
    for (const Slot& each : slots_) {
        labelWidth = std::max(labelWidth, each.label.size());
    }
    std::string label = slot.label;
    label.resize(std::max(labelWidth, label.size()), ' ');
    return label + "  " + wording::SlotStateText(slot.state.value_or(SlotState::Armed)) +
           (slot.detail.empty() ? "" : " " + slot.detail);
}

std::string StationBoard::Foot() const {
    return "passed " + std::to_string(counts_.passed) + ", failed " +
           std::to_string(counts_.failed) + ", " +
           PerHour(counts_, std::chrono::steady_clock::now() - started_) + " units per hour";
}

std::vector<std::string> StationBoard::BoardLines() const {
    // A height of 0 means unknown, giving one slot per line. The subtraction relies on live_,
    // which requires more than FOOT_ROWS rows.
    const size_t rows = options_.rows == 0 ? slots_.size() : options_.rows - FOOT_ROWS;
    // Rounding up: 24 slots in 10 rows (13 minus 3) give 3 cells per line, filling 8 lines.
    const size_t perLine =
        std::max<size_t>(1, (slots_.size() + rows - 1) / std::max<size_t>(rows, 1));
    std::vector<std::string> cells;
    size_t width = 0;
    for (const Slot& slot : slots_) {
        cells.push_back(CellOf(slot));
        width = std::max(width, cells.back().size());
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < slots_.size(); ++i) {
        std::string cell = cells[i];
        // The last cell of a line is not padded, so no line ends in spaces.
        const bool last = (i + 1) % perLine == 0 || i + 1 == slots_.size();
        if (!last) {
            cell.resize(width, ' ');
        }
        const char* colour = ColourOf(slots_[i].state.value_or(SlotState::Armed));
        // Padding comes before colouring, so escape codes do not count toward the cell width.
        cell = Coloured(cell, colour, options_.colour && colour != nullptr);
        if (i % perLine == 0) {
            lines.push_back(cell);
        } else {
            lines.back() += CELL_GAP + cell;
        }
    }
    lines.push_back("");
    lines.push_back(Foot());
    return lines;
}

}  // namespace veltrix::cli
