// Progress lines: redrawn in place on a terminal, coloured unless told not to, plain elsewhere.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Console.h"

namespace veltrix::cli {
namespace {

struct Streams {
    std::ostringstream out;
    std::ostringstream err;
};

TEST(ConsoleTest, OnATerminalLinesAreRedrawnInPlaceAndMessagesGoAboveThem) {
    Streams streams;
    Console console(streams.out, streams.err, {.live = true, .colour = true});
    const size_t first = console.AddDevice("COM1");
    const size_t second = console.AddDevice("COM2");
    console.SetStep(first, Step::Reading);
    console.Error("a message");
    console.SetStep(second, Step::Failed, "no answer");
    console.EndProgress();
    console.SetStep(first, Step::Done);

    const std::string drawn = streams.err.str();
    EXPECT_NE(drawn.find("\x1b[2A\r\x1b[JCOM1: reading\nCOM2: opening\n"), std::string::npos)
        << drawn;
    EXPECT_NE(drawn.find("\x1b[2A\r\x1b[Ja message\n\r\x1b[JCOM1: reading\nCOM2: opening\n"),
              std::string::npos)
        << drawn;
    EXPECT_NE(drawn.find("COM2: \x1b[31mfailed\x1b[0m (no answer)\n"), std::string::npos) << drawn;
    const std::string ending = "(no answer)\nCOM1: \x1b[32mdone\x1b[0m\n";
    EXPECT_EQ(drawn.substr(drawn.size() - ending.size()), ending) << "after the end, plain lines";
    EXPECT_EQ(streams.out.str(), "");
}

TEST(ConsoleTest, ElsewhereEachStepIsAPlainLineAndQuietShowsErrorsOnly) {
    Streams plain;
    Console console(plain.out, plain.err, {});
    const size_t line = console.AddDevice("COM1");
    console.SetStep(line, Step::Writing);
    console.SetStep(line, Step::Writing);
    console.SetStep(line, Step::Done, "written and verified");
    console.Note("a note");
    EXPECT_EQ(plain.err.str(), "COM1: writing\nCOM1: done (written and verified)\na note\n");

    Streams quiet;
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
