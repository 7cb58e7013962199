// Where veltrix speaks: data on stdout, messages on stderr, and while a batch runs one line per
// device on stderr that shows its step: redrawn in place on a terminal, a plain line per step
// elsewhere. Safe to use from every device's thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "cli/LiveLines.h"

namespace veltrix::cli {

struct ConsoleOptions {
    bool live = false;     // redraw the device lines in place (stderr is a terminal)
    bool colour = false;   // colour the last step of each line
    bool quiet = false;    // no progress, no notes: data and errors only
    bool verbose = false;  // every request and reply in hex, with times
    size_t rows = 0;       // the terminal's height; 0 when unknown
};

// The options for this process: live and colour on a terminal, colour unless NO_COLOR is set.
ConsoleOptions TerminalOptions(bool quiet, bool verbose);

enum class Step { Opening, Reading, BackingUp, Writing, Waiting, Verifying, Done, Failed };

class Console {
  public:
    Console(std::ostream& out, std::ostream& err, ConsoleOptions options);

    const ConsoleOptions& Options() const { return options_; }

    // A block of data on stdout.
    void Data(const std::string& text);
    // A line on stderr that stays whatever --quiet says: errors.
    void Error(const std::string& line);
    // A line on stderr that --quiet silences.
    void Note(const std::string& line);
    // A request or reply on the line, shown with --verbose only.
    void Trace(const std::string& label, const std::string& line);

    // A progress line for a device; returns its number for SetStep.
    size_t AddDevice(const std::string& label);
    void SetStep(size_t device, Step step, const std::string& detail = {});
    // The lines stop being redrawn; what they show stays.
    void EndProgress();

  private:
    // With mutex_ held.
    void Redraw();
    bool Fits(size_t lines) const;
    std::string LineOf(size_t device) const;

    struct DeviceLine {
        std::string label;
        Step step;
        std::string detail;
    };

    std::ostream& out_;
    std::ostream& err_;
    const ConsoleOptions options_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::vector<DeviceLine> devices_;
    LiveLines lines_;
    bool live_;
};

// What a step is called on a progress line.
const char* StepText(Step step);

}  // namespace veltrix::cli
