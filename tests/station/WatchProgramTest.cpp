// veltrix watch and veltrix report as a technician runs them, against simulated units plugged in
// while they run.
#include <signal.h>

#include <nlohmann/json.hpp>

#include "station/RecordJson.h"
#include "tests/station/StationFixture.h"

namespace veltrix::test {
namespace {

using WatchProgramTest = StationFixture;

// Every line of the log is a whole record; the file ends with its last line's new line.
void ExpectWholeLines(const std::string& log) {
    // An empty log passes; otherwise a record cut off mid-write shows either as a missing final
    // new line or as a line that does not parse as JSON.
    EXPECT_TRUE(log.empty() || log.back() == '\n');
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

TEST_F(WatchProgramTest, AnInvalidSettingsFileStopsTheStationBeforeAnyUnitIsTouched) {
    sim::PluggableDevice& unit = Unit(3);
    unit.Plug();
    const fs::path file = File("bad.json");
    std::string text = ReadText(SettingsFile());
    // Turns the baud rate's 57600 into 7, which the program must reject while reading the file, so
    // it exits before opening COM3 or creating the log.
    text.replace(text.find("57600"), 5, "7");
    WriteText(file, text);
    const Finished run = Run({"watch", file.string(), "COM3", "--log", Log().string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(Has(run.err, "baudRate")) << run.err;
    EXPECT_TRUE(unit.Received().empty());
    EXPECT_FALSE(fs::exists(Log()));
}

// COM24 is not among the ports the program accepts, so the run stops with status 2 before any
// watching.
TEST_F(WatchProgramTest, SlotsThatAreNoPortsAreAUsageError) {
    const Finished run = Run({"watch", SettingsFile().string(), "COM24"});
    EXPECT_EQ(run.status, 2);
}

TEST_F(WatchProgramTest, JsonEventsFollowEachSlotAndTheCountEndsTheShiftInTheDayLog) {
    sim::PluggableDevice& unit = Unit(3);
    VeltrixProcess watch(
        {"watch", SettingsFile().string(), "COM3", "--settle", "50", "--count", "1", "--json"},
        work_.string());
    // Plugging only after the "armed" event makes sure the first slot state seen is "armed" and
    // that the unit is not inserted before the slot watches.
    ASSERT_TRUE(watch.AwaitOutput(R"("state":"armed")"));
    unit.Plug();
    // With --count 1 the program ends by itself after one unit, so this waits for a normal exit
    // and not a timeout.
    const Finished run = watch.WaitAtMost();
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> states;
    nlohmann::json end;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "slot") {
            states.push_back(event["state"]);
        } else if (event["event"] == "unit") {
            EXPECT_EQ(event["record"]["outcome"], "written");
        } else if (event["event"] == "end") {
            end = event;
        }
    }
    EXPECT_EQ(states.front(), "armed");
    // Only presence is checked for the middle states, not their order or how often each appears.
    for (const char* state : {"settling", "reading", "writing", "waiting", "verifying"}) {
        EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
    }
    EXPECT_EQ(states.back(), "passed");
    EXPECT_EQ(end["passed"], 1);
    EXPECT_EQ(end["failed"], 0);
    EXPECT_TRUE(HoldsWanted(unit));

    // Without --log: the UTC day's file in the state directory.
    const fs::path days = work_ / "state" / "veltrix" / "station";
    size_t logs = 0;
    for (const auto& entry : fs::directory_iterator(days)) {
        ++logs;
        EXPECT_EQ(entry.path().extension(), ".jsonl");
        // The stem must be as long as a date written as year-month-day, for example ten
        // characters.
        EXPECT_EQ(entry.path().stem().string().size(), std::string("2025-06-12").size());
        ExpectWholeLines(ReadText(entry.path()));
    }
    EXPECT_EQ(logs, 1u);
}

TEST_F(WatchProgramTest, TheStatusIsTheWorstOfTheFailedUnits) {
    // The unit is set up with alterOffset so that its read-back does not match what was written,
    // which the program reports as "read-back differs".
    Unit(3, {.alterOffset = 100});
    VeltrixProcess watch({"watch", SettingsFile().string(), "COM3", "--settle", "50", "--count",
                          "1", "--log", Log().string()},
                         work_.string());
    // Without --json the slot states go to stderr as text, so "idle" there shows the slot is ready
    // before the unit is plugged.
    ASSERT_TRUE(watch.AwaitError("idle"));
    units_[3]->Plug();
    const Finished run = watch.WaitAtMost();
    EXPECT_EQ(run.status, 6);
    EXPECT_TRUE(Has(run.err, "FAIL")) << run.err;
    EXPECT_TRUE(Has(run.err, "read-back differs")) << run.err;
    EXPECT_TRUE(Has(run.out, "passed 0, failed 1")) << run.out;
}

TEST_F(WatchProgramTest, ASignalMidJobLetsItVerifyAndRecordThenEndsWithTheCounts) {
    // Each of the three signals must give the same graceful end: the job in progress finishes, and
    // no new one starts.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        sim::PluggableDevice& unit = Unit(3, {}, true);
        sim::PluggableDevice& later = Unit(4);
        fs::remove(Log());
        VeltrixProcess watch({"watch", SettingsFile().string(), "COM3", "COM4", "--settle", "50",
                              "--log", Log().string()},
                             work_.string());
        ASSERT_TRUE(watch.AwaitError("COM4  idle"));
        unit.Plug();
        // The signal is sent only after the job has reached "waiting", so it lands mid-job and not
        // before the job starts.
        ASSERT_TRUE(watch.AwaitError("waiting"));
        ::kill(watch.Pid(), signal);
        ASSERT_TRUE(watch.AwaitError("no new job starts"));
        // COM4 is plugged after the program announced that no new job starts, so the empty
        // Received() proves it was left untouched.
        later.Plug();
        const Finished run = watch.WaitAtMost();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Has(run.out, "passed 1, failed 0")) << run.out;
        EXPECT_TRUE(HoldsWanted(unit));
        EXPECT_TRUE(later.Received().empty());
        const std::string log = ReadText(Log());
        ExpectWholeLines(log);
        // Exactly one record is expected: the unit on COM3 whose job was interrupted but
        // completed.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
        // Clearing the units lets the next signal's round call Unit(3) and Unit(4) again from a
        // fresh state.
        units_.clear();
    }
}

TEST_F(WatchProgramTest, RecordsSurviveAKillAtAnyMomentAsWholeLines) {
    std::vector<std::string> arguments{"watch", SettingsFile().string(), "--settle", "0",
                                       "--log", Log().string()};
    // Eight slots, COM0 to COM7, write their records at nearly the same moment, so a kill can fall
    // in the middle of several records.
    for (int com = 0; com < 8; ++com) {
        Unit(com);
        arguments.push_back("COM" + std::to_string(com));
    }
    // Killed before, while and after the units' records are written.
    for (const auto after : {900ms, 1050ms, 1100ms, 1200ms}) {
        VeltrixProcess watch(arguments, work_.string());
        ASSERT_TRUE(watch.AwaitError("COM7  idle"));
        for (auto& [com, unit] : units_) {
            unit->Plug();
        }
        // The log is not removed between rounds, so each kill appends to whatever the earlier
        // rounds left, and the whole file must still consist of complete lines.
        std::this_thread::sleep_for(after);
        ::kill(watch.Pid(), SIGKILL);
        watch.Wait();
        // Unplugging resets the units so the next round's Plug() is seen as a new insertion.
        for (auto& [com, unit] : units_) {
            unit->Unplug();
        }
        ExpectWholeLines(ReadText(Log()));
    }
}

TEST_F(WatchProgramTest, ASecondStationOnTheSameSlotsRefusesAndNamesTheFirst) {
    VeltrixProcess first({"watch", SettingsFile().string(), "COM3", "COM4"}, work_.string());
    ASSERT_TRUE(first.AwaitError("COM4  idle"));
    const Finished second = Run({"watch", SettingsFile().string(), "COM4", "COM5"});
    EXPECT_EQ(second.status, 4);
    EXPECT_TRUE(Has(second.err, "COM4")) << second.err;
    // The refusal must name both the contested slot and the process that holds it.
    EXPECT_TRUE(Has(second.err, "pid " + std::to_string(first.Pid()))) << second.err;

    // Other slots are free; and a station's slots are free again once it ended, however.
    VeltrixProcess other({"watch", SettingsFile().string(), "COM5"}, work_.string());
    EXPECT_TRUE(other.AwaitError("COM5  idle"));
    ::kill(first.Pid(), SIGKILL);
    first.Wait();
    VeltrixProcess third({"watch", SettingsFile().string(), "COM3"}, work_.string());
    EXPECT_TRUE(third.AwaitError("COM3  idle")) << third.ErrorsSoFar();
}

// Records as the log holds them, for the report.
std::string LoggedLine(const std::string& serial, station::Outcome outcome, const char* time,
                       std::optional<station::Failure> failure = std::nullopt) {
    // Builds the record through RecordLine, so the test line keeps the field names and order of
    // real log lines; only the serial number is replaced afterwards.
    station::UnitRecord record;
    record.port = "COM3";
    // The hour string becomes an offset into the fixed day: "08" is parsed by stoi to 8 and
    // becomes 8 hours into that day.
    record.time = std::chrono::sys_days(std::chrono::year(2025) / 6 / 12) +
                  std::chrono::hours(std::stoi(time));
    record.outcome = outcome;
    record.failure = failure;
    record.settingsFile = "line.json";
    record.identity = kIdentity;
    auto line = nlohmann::ordered_json::parse(station::RecordLine(record));
    // The serial number as the test names it; none for a unit never read.
    line["serialNumber"] =
        serial.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(serial);
    return line.dump() + "\n";
}

TEST_F(WatchProgramTest, AReportCountsUnitsBySerialNumberWithTheirLastRecord) {
    using station::Failure;
    using station::Outcome;
    const fs::path day1 = File("day1.jsonl");
    const fs::path day2 = File("day2.jsonl");
    // Expected totals: AA-01 failed and then was written, so its last record passes; BB-02 fails;
    // CC-03 passes; the unread unit with no serial fails. That gives units 4, passed 2, failed 2.
    WriteText(day1, LoggedLine("AA-01", Outcome::Failed, "08", Failure::NoAnswer) +
                        LoggedLine("AA-01", Outcome::Written, "09") +
                        LoggedLine("BB-02", Outcome::Failed, "10", Failure::RemovedDuringWrite) +
                        "{\"time\": \"2025-06-12T1");  // a record cut short
    WriteText(day2, LoggedLine("CC-03", Outcome::AlreadyRight, "11") +
                        LoggedLine("", Outcome::Failed, "12", Failure::PortUnavailable));

    const Finished table = Run({"report", day1.string(), day2.string()});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(Has(table.out, "units 4, passed 2, failed 2")) << table.out;
    EXPECT_TRUE(Has(table.out, "removed during write")) << table.out;
    // The truncated record is not counted as a unit; it is reported on stderr as one unusable
    // line.
    EXPECT_TRUE(Has(table.err, "1 line")) << table.err;

    const Finished csv = Run({"report", day1.string(), day2.string(), "--csv"});
    EXPECT_EQ(csv.status, 0);
    std::istringstream rows(csv.out);
    std::string header;
    std::getline(rows, header);
    EXPECT_TRUE(Has(header, "serialNumber,")) << header;
    std::string row;
    std::getline(rows, row);
    EXPECT_TRUE(Has(row, "AA-01,")) << row;
    // AA-01 has two records, so its row shows 2 tries even though only the last record decides its
    // outcome.
    EXPECT_TRUE(Has(row, ",2,")) << row;  // tried twice

    // A log file that does not exist gives status 2.
    EXPECT_EQ(Run({"report", File("missing.jsonl").string()}).status, 2);
}

}  // namespace
}  // namespace veltrix::test
