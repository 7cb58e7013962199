// What the window keeps of the last image read from a device: the comparison with it, the way
// back to it, its backup before every write to that device, and its identity in saved files.
#include <nlohmann/json.hpp>

#include <QAction>
#include <QLabel>
#include <QTest>

#include "settings/ImageMapping.h"
#include "settings/SettingsFile.h"
#include "tests/support/ScopedVariable.h"
#include "tests/window/ConnectFixture.h"
#include "tests/window/ControlsSnapshot.h"
#include "window/ReportListView.h"
#include "window/UnitCompare.h"

namespace veltrix::test {
namespace {

using protocol::ParameterImage;
using sim::ParsedItem;

class DeviceImageTest : public ConnectFixture {
  protected:
    void SetUp() override {
        AddDevice(3);
        StartUp();
        OpenPort();
    }
    // Read and Write press the window's own buttons, so each goes through the same handlers as a
    // user's click.
    void Read() { Click(Form().ButtonReadParameter); }
    void Write() { Click(Form().ButtonWriteParameter); }
    // Changes on three pages and in the filter list, as a user makes them.
    void EditSomeSettings() {
        // Each ShowPage brings forward the page whose controls are typed into or picked next, the
        // way a user has to reach them.
        ShowPage(1);
        Type(Control<QLineEdit>(Form(), "EditUARTFrameInterVal"), "20");
        PickItem(Control<QComboBox>(Form(), "ComboBoxSwitchMode"), 2);
        ShowPage(2);
        PickItem(Control<QComboBox>(Form(), "ComboBoxUARTParityBitIndex"), 1);
        ShowPage(4);
        Type(Control<QLineEdit>(Form(), "EditTorvane8StartID"), "300");
        Type(Control<QLineEdit>(Form(), "EditTorvane8EndID"), "3FF");
        // Adding the range 0x300 to 0x3FF appends a filter row, which the comparison later lists
        // as filters.ranges[2] with the port and frame type the filter editor starts with.
        Click(Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd"));
    }
    // The settings a backup file holds.
    static settings::Settings InBackup(const std::filesystem::path& path) {
        // ReadSettingsFile returns a variant; only NamedSettings carries settings to compare.
        const auto read = settings::ReadSettingsFile(FileContent(path));
        EXPECT_TRUE(std::holds_alternative<settings::NamedSettings>(read)) << path;
        // EXPECT_TRUE lets the test go on after a failure, so the check is repeated here and empty
        // settings are returned instead of letting std::get throw.
        return std::holds_alternative<settings::NamedSettings>(read)
                   ? std::get<settings::NamedSettings>(read).settings
                   : settings::Settings{};
    }
    // Counts only the write requests among everything device 3 has parsed, so reads and the
    // write's read-back are not counted.
    size_t WritesReceived() {
        size_t writes = 0;
        for (const ParsedItem& item : Device(3).Received()) {
            writes += std::holds_alternative<sim::WriteRequest>(item) ? 1 : 0;
        }
        return writes;
    }
};

TEST_F(DeviceImageTest, CompareListsExactlyWhatTheUserChangedSinceTheRead) {
    Read();
    EditSomeSettings();
    Form().Compare1->trigger();
    // The single dialog shown is the compare box read below.
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    const TCompareBox& box = *Form().CompareBox;
    EXPECT_EQ(box.LabelCompared->text(), "COM3 (24-07-1A-03) as last read, against the window:");
    EXPECT_EQ(box.ListViewDifferences->horizontalHeaderItem(1)->text(), "Device");
    std::vector<QStringList> rows;
    for (int row = 0; row < box.ListViewDifferences->rowCount(); ++row) {
        rows.push_back(box.ListViewDifferences->RowTexts(row));
    }
    // Each row is the setting's path, the value as last read and the value in the window, and only
    // the edited settings appear. The new range has no counterpart in the read image, so its four
    // fields show "(none)" on the device side.
    EXPECT_EQ(rows, (std::vector<QStringList>{
                        {"conversion.mode", "transparent-with-id", "format"},
                        {"conversion.serialFrameIntervalMs", "10", "20"},
                        {"serial.parity", "none", "odd"},
                        {"filters.ranges[2].port", "(none)", "CAN1"},
                        {"filters.ranges[2].frame", "(none)", "standard"},
                        {"filters.ranges[2].first", "(none)", "0x300"},
                        {"filters.ranges[2].last", "(none)", "0x3FF"},
                    }));
    // Comparing shows its dialog and no message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeviceImageTest, RevertToDeviceUndoesEveryEditSinceTheReadAndOnlyAfterARead) {
    // Before any read there is no image to go back to, so the action starts disabled, and
    // triggering it must not stop the read that follows.
    EXPECT_FALSE(Form().RevertToDevice1->isEnabled());
    Form().RevertToDevice1->trigger();
    Read();
    EXPECT_TRUE(Form().RevertToDevice1->isEnabled());
    const ControlsSnapshot afterRead = SnapshotOf(Form());
    // The device information list is emptied on purpose, to show below that reverting does not
    // fill it again.
    Control<window::ReportListView>(Form(), "ListViewTorvane8BasicInfo")->setRowCount(0);
    EditSomeSettings();
    ASSERT_FALSE(Changes(afterRead, SnapshotOf(Form())).empty());

    // Clearing the channel calls and noting the request count lets the test prove that reverting
    // sends nothing and uses only the image kept from the read.
    ChannelCalls().clear();
    const size_t requests = Device(3).Received().size();
    Form().RevertToDevice1->trigger();
    ControlsSnapshot reverted = SnapshotOf(Form());
    EXPECT_EQ(reverted["ListViewTorvane8BasicInfo"], "enabled: ")
        << "the device information page is left alone";
    // With the information list shown to be untouched, its read value is put back, so the
    // comparison covers only the settings controls.
    reverted["ListViewTorvane8BasicInfo"] = afterRead.at("ListViewTorvane8BasicInfo");
    // The filter editor's inputs are no settings: a read leaves them as they are too.
    for (const char* input : {"EditTorvane8StartID", "EditTorvane8EndID"}) {
        reverted[input] = afterRead.at(input);
    }
    EXPECT_EQ(Changes(afterRead, reverted), std::vector<std::string>{});
    EXPECT_TRUE(ChannelCalls().empty());
    EXPECT_EQ(Device(3).Received().size(), requests) << "the device is left alone";
    EXPECT_TRUE(Boxes().empty());

    // The first click closes the port and the second opens it again; only the reopening drops the
    // kept image.
    Click(Form().ButtonOpenRS232);
    EXPECT_TRUE(Form().RevertToDevice1->isEnabled()) << "the image read stays with the port closed";
    Click(Form().ButtonOpenRS232);
    EXPECT_FALSE(Form().RevertToDevice1->isEnabled())
        << "a port opened again may lead to another device than the one read";
    Read();
    EXPECT_TRUE(Form().RevertToDevice1->isEnabled());
}

// Each way to a write, and the backups it leaves: the image of the last read from the open port,
// saved as the command line saves it, with the device's identity.
TEST_F(DeviceImageTest, EveryWriteAfterAReadFromTheOpenPortSavesWhatTheDeviceHeldFirst) {
    // The factory image is what the simulated device holds before the first write, so it is what
    // the first backup must contain.
    const settings::Settings factory = settings::LoadSettings(sim::FactoryImage());
    Read();
    EditSomeSettings();
    // AsWritten gives the settings as the device holds them after this write; the second backup is
    // compared against them.
    const settings::Settings edited = settings::AsWritten(Form().SettingsInForm());
    Write();
    ASSERT_EQ(Status(), "Write device parameter Succeed!");
    auto backups = files_.Backups();
    ASSERT_EQ(backups.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks that the backup's file name
    // begins with the device identity followed by a dash.
    EXPECT_EQ(backups[0].filename().string().rfind("24-07-1A-03-", 0), 0u) << backups[0];
    // The backup is exactly the settings-file text built from the factory settings and the
    // identity of the factory image.
    EXPECT_EQ(FileContent(backups[0]),
              settings::WriteSettingsFile(factory, settings::LoadIdentity(sim::FactoryImage())));

    // The write's read-back is what the device holds now: the next backup holds it.
    Write();
    backups = files_.Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(InBackup(backups[1]), edited);

    // A port opened again has nothing read from it: the write goes ahead without a backup.
    Click(Form().ButtonOpenRS232);
    Click(Form().ButtonOpenRS232);
    Write();
    EXPECT_EQ(Status(), "Write device parameter Succeed!");
    EXPECT_EQ(files_.Backups().size(), 2u);
    // All three writes reached the device, although only the first two left a backup.
    EXPECT_EQ(WritesReceived(), 3u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeviceImageTest, ABackupThatCannotBeSavedStopsTheWriteWithAWarning) {
    Read();
    // Each check forgets earlier boxes and sets a known status text first. After Write, exactly
    // the warning must have been shown, the status must be unchanged, no write request may have
    // reached the device, and the write button must still be enabled.
    const auto expectNothingWritten = [this](const std::string& text) {
        boxes_.Forget();
        Form().StatusBar1->Panel(1)->setText("status before");
        Write();
        EXPECT_EQ(Boxes(), std::vector{Warning(text, "Warning")});
        EXPECT_EQ(Status(), "status before");
        EXPECT_EQ(WritesReceived(), 0u) << "nothing was sent";
        EXPECT_TRUE(Form().ButtonWriteParameter->isEnabled());
    };
    const std::string headline = "Save backup fail! Device parameter not written.\n";
    {
        SCOPED_TRACE("a place that cannot be made");
        // A plain file stands where the backup directory would be made, so making veltrix/backups
        // beneath it fails with "Not a directory".
        const std::string plain = files_.File("plain");
        WriteFile(plain, "in the way");
        const ScopedVariable state("XDG_STATE_HOME", plain.c_str());
        expectNothingWritten(headline + "File: " + plain +
                             "/veltrix/backups\nReason: Not a directory");
    }
    {
        SCOPED_TRACE("no place at all");
        // With both variables unset for this scope, no backup place can be derived at all, and the
        // warning gives no file line.
        const ScopedVariable state("XDG_STATE_HOME", nullptr);
        const ScopedVariable home("HOME", nullptr);
        expectNothingWritten(headline + "Reason: no place for backups: set HOME or XDG_STATE_HOME");
    }
}

TEST_F(DeviceImageTest, ASavedFileNamesTheDeviceLastRead) {
    Read();
    chosen_.Choose(files_.File("device.json"));
    Form().SaveSettings1->trigger();
    const auto file = nlohmann::ordered_json::parse(FileContent(files_.File("device.json")));
    // The "device" member of the saved file is the identity of the image last read, which here is
    // the factory image.
    EXPECT_EQ(file["device"], settings::DeviceJson(settings::LoadIdentity(sim::FactoryImage())));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veltrix::test
