/*
 * Decides once how stderr can be used, then serialises all output of the device threads through
 * one mutex. TerminalOptions probes the terminal and the environment. The Console keeps one
 * DeviceLine per device and either redraws them all in place through LiveLines or prints one plain
 * line per change. Live redrawing stops for good when the lines outgrow the screen or EndProgress
 * is called.
 */
#include "cli/Console.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/TerminalCodes.h"

namespace veltrix::cli {

namespace {

// Set but empty counts as not set, as the NO_COLOR convention has it.
bool NoColourWanted() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

// True when stderr is a terminal that takes the escape sequences of redrawn and coloured lines.
bool ErrorsGoToATerminal() {
#if defined(_WIN32)
    // A console takes them once asked to (Windows 10 and later); TERM means nothing there.
    const HANDLE console = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // Asking for escape sequences is part of the test: a console that refuses them counts as no
    // terminal.
    return ::GetConsoleMode(console, &mode) != 0 &&
           ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
    const char* term = std::getenv("TERM");
    const bool dumb = term == nullptr || std::strcmp(term, "dumb") == 0;
    return ::isatty(STDERR_FILENO) == 1 && !dumb;
#endif
}

// The rows of the terminal behind stderr; 0 when it does not say.
size_t TerminalRows() {
#if defined(_WIN32)
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &screen) == 0) {
        return 0;
    }
    // The visible window, not the buffer: Top 0 and Bottom 29 give 30 rows.
    return static_cast<size_t>(screen.srWindow.Bottom - screen.srWindow.Top + 1);
#else
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
#endif
}

}  // namespace

const char* StepText(Step step) {
    switch (step) {
        case Step::Opening:
            return "opening";
        case Step::Reading:
            return "reading";
        case Step::BackingUp:
            return "backing up";
        case Step::Writing:
            return "writing";
        case Step::Waiting:
            return "waiting";
        case Step::Verifying:
            return "verifying";
        case Step::Done:
            return "done";
        case Step::Failed:
            return "failed";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

ConsoleOptions TerminalOptions(bool quiet, bool verbose) {
    const bool terminal = ErrorsGoToATerminal();
    // Traces would tear redrawn lines apart, so they turn the redrawing off.
    return {.live = terminal && !verbose,
            .colour = terminal && !NoColourWanted(),
            .quiet = quiet,
            .verbose = verbose,
            .rows = terminal ? TerminalRows() : 0};
}

// --quiet turns live redrawing off from the start, whatever options.live says.
Console::Console(std::ostream& out, std::ostream& err, ConsoleOptions options)
    : out_(out), err_(err), options_(options), lines_(err), live_(options.live && !options.quiet) {}

void Console::Data(const std::string& text) {
    std::lock_guard lock(mutex_);
    out_ << text << std::flush;
}

void Console::Error(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.Print(line, err_);
}

void Console::Note(const std::string& line) {
    if (!options_.quiet) {
        std::lock_guard lock(mutex_);
        lines_.Print(line, err_);
    }
}

void Console::Trace(const std::string& label, const std::string& line) {
    if (!options_.verbose) {
        return;
    }
    // Seconds since the Console was made; 1.5 s prints as "    1.500 s " ahead of the label.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char time[32];
    std::snprintf(time, sizeof time, "%9.3f s ", seconds);
    std::lock_guard lock(mutex_);
    lines_.Print(time + label + ": " + line, err_);
}

size_t Console::AddDevice(const std::string& label) {
    std::lock_guard lock(mutex_);
    devices_.push_back({label, Step::Opening, {}});
    // With 24 rows, 23 lines fit; the 24th device ends live drawing, and every step from then on
    // is a plain line.
    if (live_ && !Fits(devices_.size())) {
        // Moving up past the top of the screen would leave every redraw in the scroll-back.
        lines_.Erase();
        live_ = false;
    }
    if (live_) {
        Redraw();
    }
    return devices_.size() - 1;
}

void Console::SetStep(size_t device, Step step, const std::string& detail) {
    std::lock_guard lock(mutex_);
    // at() throws std::out_of_range for a number AddDevice never returned.
    DeviceLine& line = devices_.at(device);
    // An unchanged step and detail draws nothing, so repeated calls print no duplicate plain
    // lines.
    if (line.step == step && line.detail == detail) {
        return;
    }
    line.step = step;
    line.detail = detail;
    if (live_) {
        Redraw();
    } else if (!options_.quiet) {
        // Without live drawing each change is its own line, e.g. "COM3: reading"; --quiet prints
        // none.
        err_ << LineOf(device) << '\n' << std::flush;
    }
}

void Console::EndProgress() {
    std::lock_guard lock(mutex_);
    live_ = false;
    // live_ is cleared under the lock, so a SetStep that comes after this prints plain lines
    // instead of redrawing.
    lines_.Leave();
}

std::string Console::LineOf(size_t device) const {
    const DeviceLine& line = devices_[device];
    std::string text = line.label + ": ";
    const bool last = line.step == Step::Done || line.step == Step::Failed;
    // Only Done (green) and Failed (red) are coloured, and only when colour is on.
    text += Coloured(StepText(line.step), line.step == Step::Done ? GREEN : RED,
                     options_.colour && last);
    if (!line.detail.empty()) {
        text += " (" + line.detail + ")";
    }
    return text;
}

bool Console::Fits(size_t lines) const {
    // The last row stays for the cursor below the lines.
    return options_.rows == 0 || lines < options_.rows;
}

void Console::Redraw() {
    std::vector<std::string> lines;
    for (size_t device = 0; device < devices_.size(); ++device) {
        lines.push_back(LineOf(device));
    }
    lines_.Draw(std::move(lines));
}

}  // namespace veltrix::cli
