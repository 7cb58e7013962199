// Progress lines: redrawn in place on a terminal, coloured unless told not to, plain elsewhere.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "cli/Console.h"

namespace veltrix::cli {
namespace {

// Stdout and stderr captured separately, so each test can check which stream got what.
struct Streams {
    std::ostringstream out;
    std::ostringstream err;
};

TEST(ConsoleTest, OnATerminalLinesAreRedrawnInPlaceAndMessagesGoAboveThem) {
    Streams streams;
    // Live and coloured: progress lines are redrawn in place on err.
    Console console(streams.out, streams.err, {.live = true, .colour = true});
    const size_t first = console.AddDevice("COM1");
    const size_t second = console.AddDevice("COM2");
    console.SetStep(first, Step::Reading);
    console.Error("a message");
    console.SetStep(second, Step::Failed, "no answer");
    console.EndProgress();
    console.SetStep(first, Step::Done);

    const std::string drawn = streams.err.str();
    // Cursor up over both progress lines, back to column 0, clear to the end of the screen, then
    // both lines drawn again.
    EXPECT_NE(drawn.find("\x1b[2A\r\x1b[JCOM1: reading\nCOM2: opening\n"), std::string::npos)
        << drawn;
    // A message is written where the progress lines stood, and the lines are drawn again beneath
    // it.
    EXPECT_NE(drawn.find("\x1b[2A\r\x1b[Ja message\n\r\x1b[JCOM1: reading\nCOM2: opening\n"),
              std::string::npos)
        << drawn;
    // Failed is shown in red, with its reason after it.
    EXPECT_NE(drawn.find("COM2: \x1b[31mfailed\x1b[0m (no answer)\n"), std::string::npos) << drawn;
    const std::string ending = "(no answer)\nCOM1: \x1b[32mdone\x1b[0m\n";
    // After EndProgress a step is appended as a plain line, with no cursor movement.
    EXPECT_EQ(drawn.substr(drawn.size() - ending.size()), ending) << "after the end, plain lines";
    EXPECT_EQ(streams.out.str(), "");
}

// The cursor never goes up past the top of the terminal: the lines it could not reach would stay
// in the scroll-back, a copy per redraw. Lines that do not fit above the last row are plain.
TEST(ConsoleTest, LinesThatDoNotFitTheTerminalArePlainLines) {
    const struct {
        // Rows of 0 leave the terminal height unknown.
        size_t rows;  // 0: unknown
        bool live;
    } cases[] = {{0, true}, {5, true}, {4, false}, {2, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rows);
        Streams streams;
        Console console(streams.out, streams.err, {.live = true, .rows = each.rows});
        for (const char* label : {"COM1", "COM2", "COM3"}) {
            console.AddDevice(label);
        }
        const size_t last = console.AddDevice("COM4");
        console.Error("a message");
        console.SetStep(last, Step::Reading);

        const std::string drawn = streams.err.str();
        // Finds each cursor-up movement and its count, which must be less than the terminal's
        // rows.
        const std::regex cursorUp("\x1b\\[(\\d+)A");
        for (auto up = std::sregex_iterator(drawn.begin(), drawn.end(), cursorUp);
             up != std::sregex_iterator(); ++up) {
            EXPECT_TRUE(each.rows == 0 || std::stoul((*up)[1]) < each.rows) << up->str(1);
        }
        // Live, all four lines are redrawn; otherwise only the message and the changed step are
        // written.
        const std::string ending =
            each.live ? "\r\x1b[JCOM1: opening\nCOM2: opening\nCOM3: opening\nCOM4: reading\n"
                      : "\r\x1b[Ja message\nCOM4: reading\n";
        ASSERT_GE(drawn.size(), ending.size()) << drawn;
        EXPECT_EQ(drawn.substr(drawn.size() - ending.size()), ending) << drawn;
    }
}

TEST(ConsoleTest, ElsewhereEachStepIsAPlainLineAndQuietShowsErrorsOnly) {
    Streams plain;
    // Default options: not live, so each step is its own line.
    Console console(plain.out, plain.err, {});
    const size_t line = console.AddDevice("COM1");
    console.SetStep(line, Step::Writing);
    // The same step again adds no line.
    console.SetStep(line, Step::Writing);
    console.SetStep(line, Step::Done, "written and verified");
    console.Note("a note");
    EXPECT_EQ(plain.err.str(), "COM1: writing\nCOM1: done (written and verified)\na note\n");

    Streams quiet;
    // Quiet hides progress, notes and traces; errors still go to stderr and data to stdout.
    Console silent(quiet.out, quiet.err, {.live = true, .colour = true, .quiet = true});
    silent.SetStep(silent.AddDevice("COM1"), Step::Done);
    silent.Note("a note");
    silent.Trace("COM1", "sent 4 bytes");
    silent.Error("an error");
    silent.Data("data\n");
    EXPECT_EQ(quiet.err.str(), "an error\n");
    EXPECT_EQ(quiet.out.str(), "data\n");
}

}  // namespace
}  // namespace veltrix::cli
