// The station in this process against simulated units plugged into and unplugged from its slots.
#include <nlohmann/json.hpp>

#include "tests/station/StationFixture.h"

namespace veltrix::test {
namespace {

using station::Failure;
using station::Outcome;

// Long enough for several settle times and polls: what has not happened by then will not.
constexpr auto kQuietSpell = 600ms;

// Splits text into lines; the log holds one JSON record per line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

using StationTest = StationFixture;

TEST_F(StationTest, AUnitPluggedInIsWrittenOnceRecordedAndLeftAloneWhileItStays) {
    sim::PluggableDevice& unit = Unit(3);
    StartStation({3});
    // Armed before the plug, so the unit counts as newly plugged, not as present at start.
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Passed));

    const station::UnitRecord record = observer_.Records()[0];
    EXPECT_EQ(record.outcome, Outcome::Written);
    EXPECT_EQ(record.port, "COM3");
    EXPECT_EQ(record.attempts, 1u);
    ASSERT_TRUE(record.identity);
    EXPECT_TRUE(HoldsWanted(unit));
    // The factory image differs from the wanted settings, so the record lists changes.
    EXPECT_FALSE(record.changes.empty());
    EXPECT_TRUE(fs::exists(record.backup));
    // The write takes at least the 1000 ms the device waits.
    EXPECT_GE(record.durations.write, 1000ms);

    // Left in place: the slot waits for it to go, and opens nothing meanwhile.
    const size_t requests = unit.Received().size();
    std::this_thread::sleep_for(kQuietSpell);
    // No new request during the quiet spell means the slot did not open the unit again.
    EXPECT_EQ(unit.Received().size(), requests);
    EXPECT_EQ(WritesIn(unit.Received()), 1u);
    EXPECT_EQ(observer_.Records().size(), 1u);

    const std::vector<std::string> lines = LinesOf(ReadText(Log()));
    ASSERT_EQ(lines.size(), 1u);
    const auto logged = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(logged["outcome"], "written");
    EXPECT_EQ(logged["slot"]["port"], "COM3");
    EXPECT_EQ(logged["serialNumber"], settings::SerialNumberText(*record.identity));
    EXPECT_EQ(logged["settingsFile"], SettingsFile().string());
    // A SHA-256 in hex is 64 characters.
    EXPECT_EQ(logged["settingsSha256"].get<std::string>().size(), 64u);
    EXPECT_EQ(logged["backup"], record.backup.string());
    EXPECT_FALSE(logged["changes"].empty());
    EXPECT_GE(logged["durationsMs"]["write"].get<int>(), 1000);
}

TEST_F(StationTest, AUnitUnpluggedAndPluggedAgainGetsAJobAgainAndSoDoesTheNextUnit) {
    sim::PluggableDevice& first = Unit(3);
    StartStation({3});
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    first.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    first.Unplug();
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));

    // The same unit again holds the settings already: read, not written.
    first.Plug();
    // Received no longer holds the first plug's write, so the zero below counts this plug alone.
    ASSERT_TRUE(observer_.AwaitRecords(2));
    EXPECT_EQ(observer_.Records()[1].outcome, Outcome::AlreadyRight);
    EXPECT_EQ(WritesIn(first.Received()), 0u);
    first.Unplug();
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));

    // Unit(3) destroys the first unit and puts a fresh one with the factory image on COM3, so it
    // must be written.
    sim::PluggableDevice& next = Unit(3);
    next.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(3));
    EXPECT_EQ(observer_.Records()[2].outcome, Outcome::Written);
    EXPECT_TRUE(HoldsWanted(next));
    EXPECT_EQ(LinesOf(ReadText(Log())).size(), 3u);
    // Written and already-right units both count as passed: three in all.
    EXPECT_TRUE(observer_.AwaitPassed(3));
}

TEST_F(StationTest, AUnitThereBeforeTheStationStartedIsNeverOpenedUntilPluggedAgain) {
    sim::PluggableDevice& unit = Unit(4);
    unit.Plug();
    StartStation({4});
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::PresentAtStart));
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_TRUE(unit.Received().empty());
    EXPECT_TRUE(observer_.Records().empty());

    // Only an unplug then a plug arms the slot and starts a job.
    unit.Unplug();
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    EXPECT_TRUE(HoldsWanted(unit));
}

TEST_F(StationTest, TwentyFourUnitsPluggedAtOnceAreWrittenTogether) {
    std::vector<int> coms;
    // COM0 to COM23 become slots 0 to 23.
    for (int com = 0; com < 24; ++com) {
        Unit(com);
        coms.push_back(com);
    }
    StartStation(coms);
    for (size_t slot = 0; slot < coms.size(); ++slot) {
        ASSERT_TRUE(observer_.AwaitState(slot, SlotState::Armed));
    }
    const auto plugged = std::chrono::steady_clock::now();
    for (auto& [com, unit] : units_) {
        unit->Plug();
    }
    // The 30 s patience covers all 24 jobs; the 12 s bound is half of the 24 s the device waits
    // alone would take one after another.
    ASSERT_TRUE(observer_.AwaitRecords(24, 30s));
    // In parallel: far less than 24 device waits of 1000 ms one after another.
    EXPECT_LT(std::chrono::steady_clock::now() - plugged, 12s);
    for (const station::UnitRecord& record : observer_.Records()) {
        EXPECT_EQ(record.outcome, Outcome::Written) << record.port;
    }
    for (auto& [com, unit] : units_) {
        EXPECT_TRUE(HoldsWanted(*unit)) << "COM" << com;
        // Each unit got exactly one write.
        EXPECT_EQ(WritesIn(unit->Received()), 1u) << "COM" << com;
    }
    EXPECT_EQ(LinesOf(ReadText(Log())).size(), 24u);
}

TEST_F(StationTest, AUnitThatAnswersLateIsTriedAgainWhileRetriesAreLeft) {
    struct Case {
        uint32_t retries;
        Outcome outcome;
        uint32_t attempts;
    };
    // With one retry the late first reply costs one attempt and the second writes, 2 attempts in
    // all; with none the unit fails after 1 attempt as NoAnswer.
    for (const Case& c : {Case{1, Outcome::Written, 2}, Case{0, Outcome::Failed, 1}}) {
        SCOPED_TRACE(c.retries);
        // Its first reply comes after the read has given up: an adapter not ready yet.
        sim::PluggableDevice& unit = Unit(5, {.lateFirstMs = 500});
        StartStation({5}, c.retries);
        ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
        unit.Plug();
        ASSERT_TRUE(observer_.AwaitRecords(1, 15s));
        const station::UnitRecord record = observer_.Records()[0];
        EXPECT_EQ(record.outcome, c.outcome);
        EXPECT_EQ(record.attempts, c.attempts);
        EXPECT_EQ(HoldsWanted(unit), c.outcome == Outcome::Written);
        if (c.outcome == Outcome::Failed) {
            EXPECT_EQ(record.failure, Failure::NoAnswer);
        }
        // Tears the station down as the destructor would, so the next case starts a new station
        // and its Unit(5) replaces this unit.
        station_->Stop();
        running_.join();
        station_.reset();
        observer_.Reset();
        units_.clear();
    }
}

TEST_F(StationTest, AReadBackThatDiffersFailsAndIsNeverWrittenAgain) {
    // The unit reads back differently at offset 100, which the record gives as firstDifference.
    sim::PluggableDevice& unit = Unit(6, {.alterOffset = 100});
    StartStation({6}, 3);
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Failed));
    const station::UnitRecord record = observer_.Records()[0];
    EXPECT_EQ(record.failure, Failure::ReadBackDiffers);
    EXPECT_EQ(record.firstDifference, 100u);
    // Three retries are allowed, yet a differing read-back takes one attempt and one write only.
    EXPECT_EQ(record.attempts, 1u);
    EXPECT_TRUE(record.writeSent);
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(WritesIn(unit.Received()), 1u);
    EXPECT_EQ(observer_.Counts().failed, 1u);
    const auto logged = nlohmann::json::parse(LinesOf(ReadText(Log())).at(0));
    EXPECT_EQ(logged["outcome"], "failed");
    EXPECT_EQ(logged["failure"]["reason"], "read-back-differs");
    EXPECT_EQ(logged["failure"]["firstDifference"], 100);
}

TEST_F(StationTest, AUnitPulledOutWhileItStoresIsRemovedDuringWriteAndTheNextOneIsWritten) {
    // Paced, so the write takes real line time and the unit can be pulled while the station waits.
    sim::PluggableDevice& unit = Unit(7, {}, true);
    StartStation({7}, 3);
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Waiting));
    unit.Unplug();
    // The next unit is in before the job has noticed.
    sim::PluggableDevice& next = Unit(7);
    // Plugged on the same COM before the first job ends; it gets a record and a write of its own.
    next.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    const station::UnitRecord record = observer_.Records()[0];
    EXPECT_EQ(record.failure, Failure::RemovedDuringWrite);
    EXPECT_TRUE(record.writeSent);
    EXPECT_EQ(record.attempts, 1u);
    ASSERT_TRUE(record.identity);  // what is known of it
    // A backup exists even though the unit left mid-write.
    EXPECT_TRUE(fs::exists(record.backup));
    ASSERT_TRUE(observer_.AwaitRecords(2));
    EXPECT_EQ(observer_.Records()[1].outcome, Outcome::Written);
    EXPECT_TRUE(HoldsWanted(next));
}

TEST_F(StationTest, AUnitPulledOutBeforeItsWriteIsNotWrittenNorTriedAgain) {
    // Its reply never comes; it goes while the read waits.
    sim::PluggableDevice& unit = Unit(8, {.lateFirstMs = 5000});
    StartStation({8}, 3);
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    // The unit goes while the read still waits for its 5000 ms-late reply.
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Reading));
    unit.Unplug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    const station::UnitRecord record = observer_.Records()[0];
    EXPECT_EQ(record.failure, Failure::RemovedBeforeWrite);
    EXPECT_FALSE(record.writeSent);
    // Though three retries are allowed, a removed unit is attempted once.
    EXPECT_EQ(record.attempts, 1u);
}

TEST_F(StationTest, ASlotNamedByItsDevicePathIsWatchedAsACOMSlotIs) {
    sim::PluggableDevice& unit = Unit(9);
    // No COM slots; one slot given by the COM9 path in the port directory and named socket-9 in
    // records.
    StartStation({}, 1, {{9, (fs::path(ports_.Path()) / "COM9").string(), "socket-9"}});
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    const station::UnitRecord record = observer_.Records()[0];
    EXPECT_EQ(record.outcome, Outcome::Written);
    EXPECT_EQ(record.port, "socket-9");
    // record.device holds the path the unit is plugged at.
    EXPECT_EQ(record.device, unit.PortPath());
}

TEST_F(StationTest, StoppingMidJobLetsTheWriteVerifyAndBeRecordedThenRunReturns) {
    sim::PluggableDevice& unit = Unit(10, {}, true);
    sim::PluggableDevice& later = Unit(11);
    StartStation({10, 11});
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Waiting));
    // Stop while the first unit's job is in its wait.
    station_->Stop();
    later.Plug();  // no new job once stopping
    // join returns only after the running job has been written, verified and recorded.
    running_.join();
    const std::vector<station::UnitRecord> records = observer_.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].outcome, Outcome::Written);
    EXPECT_TRUE(HoldsWanted(unit));
    EXPECT_TRUE(later.Received().empty());
    EXPECT_EQ(LinesOf(ReadText(Log())).size(), 1u);
}

TEST_F(StationTest, RunReturnsAfterTheCountOfUnits) {
    std::vector<int> coms{12, 13, 14};
    for (const int com : coms) {
        Unit(com);
    }
    // With a count of 2, Run returns once two units are recorded.
    StartStation(coms, 1, {}, 2);
    for (size_t slot = 0; slot < coms.size(); ++slot) {
        ASSERT_TRUE(observer_.AwaitState(slot, SlotState::Armed));
    }
    units_[12]->Plug();
    units_[13]->Plug();
    ASSERT_TRUE(observer_.AwaitRecords(2));
    running_.join();  // returns by itself
    // Plugged after Run returned, so no station watches it.
    units_[14]->Plug();
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(observer_.Records().size(), 2u);
    EXPECT_TRUE(units_[14]->Received().empty());
}

TEST_F(StationTest, ARecordThatCannotBeWrittenIsSaidAndTheUnitStillCounts) {
    sim::PluggableDevice& unit = Unit(15);
    fs::create_directories(Log());  // a directory where the log should be
    StartStation({15});
    ASSERT_TRUE(observer_.AwaitState(0, SlotState::Armed));
    unit.Plug();
    ASSERT_TRUE(observer_.AwaitRecords(1));
    // The failed log write is told once through UnitRecorded's error, and the unit was written all
    // the same.
    EXPECT_EQ(observer_.LogErrors(), 1u);
    EXPECT_TRUE(HoldsWanted(unit));
}

}  // namespace
}  // namespace veltrix::test
