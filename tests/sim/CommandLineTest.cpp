// The options of veltrix-sim, each to its setting, and the mistakes a user may make.
#include <gtest/gtest.h>

#include "sim/CommandLine.h"

namespace veltrix::sim {
namespace {

// Callers pass only the options, with no program name in front, which is why the lone "3" in the
// mistakes below is refused as an option.
CommandLine Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

// With no options at all, these are the defaults every other test departs from: COM number 3, an
// empty port directory, pacing on, the default Faults, and neither quiet nor help.
TEST(CommandLineTest, NoOptionsMakeAFaultlessPacedDeviceOnCom3) {
    const CommandLine line = Parse({});
    EXPECT_EQ(line.device.comNumber, 3);
    EXPECT_TRUE(line.device.portDir.empty());
    EXPECT_TRUE(line.device.paced);
    EXPECT_EQ(line.device.faults, Faults{});
    EXPECT_FALSE(line.quiet);
    EXPECT_FALSE(line.help);
}

TEST(CommandLineTest, EveryOptionSetsItsOwnSetting) {
    // Options are mixed between the "--name value" and "--name=value" forms, so both spellings are
    // exercised, and -h stands for help. The contradictory --answer-writes and --ignore-writes are
    // both given, so the parser is expected to accept them together.
    const CommandLine line = Parse({"--com",
                                    "23",
                                    "--port-dir=/tmp/p",
                                    "--no-pacing",
                                    "--quiet",
                                    "--late",
                                    "500",
                                    "--late-from",
                                    "100",
                                    "--short=0",
                                    "--bad-checksum",
                                    "--extra",
                                    "30",
                                    "--stray",
                                    "20",
                                    "--inserted",
                                    "9",
                                    "--inserted-at=200",
                                    "--answer-writes",
                                    "--ignore-writes",
                                    "--alter",
                                    "239",
                                    "--new-info",
                                    "--late-first",
                                    "700",
                                    "--appear-after=1500",
                                    "--vanish-after",
                                    "4000",
                                    "-h"});
    EXPECT_EQ(line.device.comNumber, 23);
    EXPECT_EQ(line.device.portDir, "/tmp/p");
    EXPECT_FALSE(line.device.paced);
    EXPECT_TRUE(line.quiet);
    EXPECT_TRUE(line.help);
    EXPECT_EQ(line.appearAfterMs, 1500u);
    EXPECT_EQ(line.vanishAfterMs, 4000u);
    // C++ designated initializers must follow the declaration order of Faults, so a field added
    // there has to be placed in the same order here.
    EXPECT_EQ(line.device.faults, (Faults{.lateMs = 500,
                                          .lateFromByte = 100,
                                          .lateFirstMs = 700,
                                          .shortLength = 0,
                                          .wrongChecksum = true,
                                          .extraBytes = 30,
                                          .strayBytes = 20,
                                          .insertedBytes = 9,
                                          .insertedAt = 200,
                                          .answerWrites = true,
                                          .ignoreWrites = true,
                                          .alterOffset = 239,
                                          .newInfoAfterWrite = true}));
}

TEST(CommandLineTest, MistakesAreRefusedWithAMessage) {
    // Each case pairs an argument list with the exact text of the exception. The ranges are: --com
    // from 0 to 23, --late from 1 to 600000, and --alter from 1 to 239. "5x" shows that trailing
    // characters refuse the whole value rather than parsing as 5.
    const std::pair<std::vector<std::string_view>, const char*> mistakes[] = {
        {{"--com", "24"}, "--com wants a number from 0 to 23, not '24'"},
        {{"--com", "-1"}, "--com wants a number from 0 to 23, not '-1'"},
        {{"--late", "5x"}, "--late wants a number from 1 to 600000, not '5x'"},
        {{"--alter", "0"}, "--alter wants a number from 1 to 239, not '0'"},
        {{"--extra"}, "--extra wants N"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--loud"}, "unknown option '--loud'"},
        {{"3"}, "unknown option '3'"},
    };
    // Every case is run even after one fails, and the message doubles as the case's name when
    // Parse wrongly accepts it.
    for (const auto& [arguments, message] : mistakes) {
        try {
            Parse(arguments);
            // Reaching this line means no exception was thrown. Only std::invalid_argument is
            // caught, so any other exception escapes and fails the whole test.
            ADD_FAILURE() << message;
        } catch (const std::invalid_argument& refused) {
            EXPECT_STREQ(refused.what(), message);
        }
    }
}

}  // namespace
}  // namespace veltrix::sim
