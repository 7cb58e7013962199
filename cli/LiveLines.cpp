/*
 * Remembers the lines last drawn so that each redraw moves the cursor up over exactly that many
 * lines and clears to the end of the screen before writing the new ones. Print erases the block,
 * writes its line where the block was, and redraws the saved copy below it.
 */
#include "cli/LiveLines.h"

#include "cli/TerminalCodes.h"

namespace veltrix::cli {

void LiveLines::Draw(std::vector<std::string> lines) {
    if (!lines_.empty()) {
        terminal_ << CursorUp(lines_.size());
    }
    terminal_ << CLEAR_TO_END;
    for (const std::string& line : lines) {
        terminal_ << line << '\n';
    }
    terminal_ << std::flush;
    lines_ = std::move(lines);
}

void LiveLines::Erase() {
    if (!lines_.empty()) {
        terminal_ << CursorUp(lines_.size()) << CLEAR_TO_END << std::flush;
        lines_.clear();
    }
}

void LiveLines::Print(const std::string& line, std::ostream& stream) {
    // The copy is taken before Erase clears lines_, so the same block can be drawn again under the
    // printed line.
    std::vector<std::string> lines = lines_;
    Erase();
    stream << line << '\n' << std::flush;
    if (!lines.empty()) {
        Draw(std::move(lines));
    }
}

}  // namespace veltrix::cli
