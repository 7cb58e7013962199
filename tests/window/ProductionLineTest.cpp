// The production line box against simulated units plugged into and unplugged from its slots:
// the real window, channel layer and station, with records in a private state directory.
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <fstream>
#include <set>

#include "settings/SettingsFile.h"
#include "sim/PluggableDevice.h"
#include "station/SlotLocks.h"
#include "station/SlotPort.h"
#include "tests/station/WantedSettings.h"
#include "tests/support/ScopedVariable.h"
#include "tests/window/ConnectFixture.h"
#include "window/SlotTile.h"
#include "window/UnitProductionLine.h"

namespace veltrix::test {
namespace {

// The settle time, a read, the device's second and the verify, with room for a loaded machine.
constexpr int kPatienceMs = 20000;

size_t LinesIn(const std::string& path) {
    std::ifstream file(path);
    size_t lines = 0;
    for (std::string line; std::getline(file, line);) {
        ++lines;
    }
    return lines;
}

class ProductionLineTest : public ConnectFixture {
  protected:
    ProductionLineTest() {
        WriteFile(SettingsFile(), settings::WriteSettingsFile(WantedSettings(), std::nullopt));
    }
    // The line stops with the window, before its units go.
    ~ProductionLineTest() override { forms_.reset(); }

    std::string SettingsFile() const { return files_.File("wanted.json"); }

    // A unit for COM<com>, not plugged in yet.
    sim::PluggableDevice& Unit(int com, const sim::Faults& faults = {}) {
        return *(
            units_[com] = std::make_unique<sim::PluggableDevice>(sim::SimulatedDevice::Options{
                .comNumber = com, .portDir = ports_.Path(), .paced = false, .faults = faults}));
    }

    TProductionLineBox& Box() { return *Form().ProductionLineBox; }

    // Opens the box from the File menu, chooses the settings file and the slots COM<coms>, and
    // presses Start.
    void StartLine(const std::set<int>& coms) {
        Form().ProductionLine1->trigger();
        ASSERT_NE(Form().ProductionLineBox, nullptr);
        chosen_.Choose(SettingsFile());
        Click(Box().ButtonChooseFile);
        for (int com = 0; com < static_cast<int>(Box().CheckBoxSlots.size()); ++com) {
            Box().CheckBoxSlots[com]->setChecked(coms.count(com) > 0);
        }
        Click(Box().ButtonStart);
    }

    window::SlotTile& Tile(size_t slot) { return *Box().Tiles.at(slot); }
    bool AwaitState(size_t slot, const QString& state) {
        return QTest::qWaitFor([&] { return Tile(slot).State->text() == state; }, kPatienceMs);
    }
    bool AwaitEnded() {
        return QTest::qWaitFor([&] { return !Box().Running(); }, kPatienceMs);
    }
    // The log that the box names.
    std::string LogPath() { return Box().LabelLog->text().remove(0, 5).toStdString(); }

    ScopedVariable runtime_{"XDG_RUNTIME_DIR", nullptr};
    std::map<int, std::unique_ptr<sim::PluggableDevice>> units_;
};

// Units plugged into four slots at once: three pass, one fails; the box is written as a picture.
TEST_F(ProductionLineTest, UnitsPassInGreenWithTheirSerialNumbersAndAFailingOneFailsInRed) {
    StartUp();
    StartLine({3, 4, 5, 6});
    ASSERT_TRUE(Box().Running());
    ASSERT_EQ(Box().Tiles.size(), 4u);
    EXPECT_EQ(Tile(0).PortName->text(), "COM3");
    ASSERT_TRUE(AwaitState(3, "idle"));
    EXPECT_EQ(Box().LabelCounts->text().left(28), "Passed: 0    Failed: 0    Un");

    Unit(4, {.wrongChecksum = true}).Plug();
    for (const int com : {3, 5, 6}) {
        Unit(com).Plug();
    }
    for (const size_t slot : {0u, 2u, 3u}) {
        ASSERT_TRUE(AwaitState(slot, "PASS")) << slot;
        EXPECT_EQ(Tile(slot).SerialNumber->text().toStdString(),
                  settings::SerialNumberText(settings::LoadIdentity(sim::FactoryImage())));
        EXPECT_EQ(Tile(slot).palette().color(QPalette::Window), QColor(0x2e, 0x7d, 0x32));
    }
    EXPECT_EQ(settings::LoadSettings(units_[3]->Image()).uartBaudrate,
              settings::UartBaudrate::B57600);
    ASSERT_TRUE(AwaitState(1, "FAIL"));
    EXPECT_EQ(Tile(1).Reason->text(), "bad reply");
    EXPECT_EQ(Tile(1).palette().color(QPalette::Window), QColor(0xc6, 0x28, 0x28));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Box().LabelCounts->text().startsWith("Passed: 3    Failed: 1"); },
        kPatienceMs));
    EXPECT_EQ(LinesIn(LogPath()), 4u) << LogPath();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(QDir().mkpath(WINDOW_PICTURES_DIR));
    EXPECT_TRUE(Box().grab().save(WINDOW_PICTURES_DIR "/production-line.png"));
}

// Stop, or closing the box, starts no new job; the one under way verifies and is recorded.
TEST_F(ProductionLineTest, StoppingLetsTheJobUnderWayFinishAndRecordIt) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closing the box" : "the Stop button");
        forms_.reset();
        StartUp();
        StartLine({3});
        ASSERT_TRUE(AwaitState(0, "idle")) << "a unit there before the line is not written";
        Unit(3).Plug();
        ASSERT_TRUE(AwaitState(0, "waiting"));
        byClosing ? (void)Box().close() : Click(Box().ButtonStop);
        EXPECT_FALSE(Box().ButtonStop->isEnabled());
        EXPECT_TRUE(Box().isVisible()) << "open until the line has ended";
        ASSERT_TRUE(AwaitEnded());
        EXPECT_EQ(Tile(0).State->text(), "PASS");
        EXPECT_TRUE(Box().LabelCounts->text().startsWith("Passed: 1    Failed: 0"));
        EXPECT_EQ(LinesIn(LogPath()), byClosing ? 2u : 1u);
        EXPECT_EQ(Box().isVisible(), !byClosing);
        EXPECT_TRUE(Box().ButtonStart->isEnabled());
        units_.clear();
    }
}

// The window neither probes nor opens the line's ports, and its open port stays its own.
TEST_F(ProductionLineTest, TheWindowLeavesTheLinesSlotsAloneWhileItRunsAndGetsThemBackAfter) {
    Unit(3).Plug();
    Unit(5).Plug();
    StartUp();
    using Items = std::vector<std::pair<QString, int>>;
    ASSERT_EQ(PortItems(), (Items{{"COM3", 3}, {"COM5", 5}}));

    StartLine({3});
    EXPECT_EQ(PortItems(), (Items{{"COM5", 5}}));
    EXPECT_TRUE(AwaitState(0, "unplug to arm")) << "there before the line: never written";
    Click(Form().ButtonRescanRS232);
    EXPECT_EQ(PortItems(), (Items{{"COM5", 5}}));
    Click(Box().ButtonStop);
    ASSERT_TRUE(AwaitEnded());
    EXPECT_EQ(PortItems(), (Items{{"COM3", 3}, {"COM5", 5}}));

    // With COM5 open in the window, every slot but it; the list made before stays, and COM3 is
    // refused.
    PickItem(Form().ComboBoxCommIndex, 1);
    OpenPort();
    Box().CheckBoxSlots[3]->setChecked(true);
    Box().CheckBoxSlots[5]->setChecked(true);
    Click(Box().ButtonStart);
    ASSERT_EQ(Box().Tiles.size(), 1u);
    EXPECT_EQ(Tile(0).PortName->text(), "COM3");
    EXPECT_EQ(Box().LabelMessage->text(), "COM5 is open in the main window: left out of the line.");
    Click(Form().ButtonOpenRS232);
    PickItem(Form().ComboBoxCommIndex, 0);
    Click(Form().ButtonOpenRS232);
    EXPECT_FALSE(RS232Opened);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "COM3 is a slot of the production line: stop the line to open it here.");
}

// As veltrix watch: one station per slot, the second naming the first.
TEST_F(ProductionLineTest, AStationOnTheSameSlotIsRefusedEitherWay) {
    StartUp();
    const std::vector<std::string> com3 = {station::EntryOf({3, "", "COM3"})};
    {
        auto other = station::SlotLocks::Take(com3, *station::LockDirectory());
        ASSERT_TRUE(std::holds_alternative<station::SlotLocks>(other));
        StartLine({3});
        EXPECT_FALSE(Box().Running());
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "COM3 is watched by another station (pid " +
                                       std::to_string(::getpid()) + "): stop that station first.");
    }
    Click(Box().ButtonStart);
    ASSERT_TRUE(Box().Running());
    const auto second = station::SlotLocks::Take(com3, *station::LockDirectory());
    const auto* held = std::get_if<station::HeldSlot>(&second);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->pid, ::getpid());
}

}  // namespace
}  // namespace veltrix::test
