// File, Open Settings and Save Settings: what the controls hold goes to a settings file and comes
// back unchanged; a file that is refused, or cannot be read or written, is told in one box that
// names the file, the setting and why, and changes no control.
#include <nlohmann/json.hpp>

#include <QAction>
#include <QDir>

#include "settings/SettingsFile.h"
#include "tests/settings/ExampleSettings.h"
#include "tests/support/FilesDirectory.h"
#include "tests/window/ControlsSnapshot.h"
#include "tests/window/FormFixture.h"
#include "window/PanelStatusBar.h"

namespace veltrix::test {
namespace {

using Json = nlohmann::ordered_json;
using platform::FileDialogKind;

// Save and Open set the path the next file dialog returns, then trigger the menu action, so each
// test takes the same route as a user. files_ gives the test its own directory to write into.
class SettingsFileMenuTest : public FormFixture {
  protected:
    void Save(const std::string& path) {
        chosen_.Choose(path);
        Form().SaveSettings1->trigger();
    }
    void Open(const std::string& path) {
        chosen_.Choose(path);
        Form().OpenSettings1->trigger();
    }
    // A valid file of `settings` with `change` made to its JSON.
    std::string FileWith(const std::function<void(Json&)>& change,
                         const std::string& name = "changed.json") {
        // Starts from a file written from ChangedSettings, so it is valid before change runs. Each
        // refused case then breaks one key. ordered_json keeps the keys in the order written, so
        // the file written back differs only where change touched it.
        Json file = Json::parse(settings::WriteSettingsFile(ChangedSettings(), std::nullopt));
        change(file);
        const std::string path = files_.File(name);
        WriteFile(path, file.dump(2));
        return path;
    }

    FilesDirectory files_;
};

// Status panel 1 names the file last opened or saved; a cancelled dialog leaves it as it was.
TEST_F(SettingsFileMenuTest, OpenAndSaveNameTheirFileInStatusPanel1) {
    // The panel is read after each action; each open or save replaces its text with a word and the
    // file's name, without the directory.
    const QLabel* status = Form().StatusBar1->Panel(1);
    Save(files_.File("bench 3.json"));
    EXPECT_EQ(status->text(), "Saved bench 3.json");
    Open(files_.File("bench 3.json"));
    EXPECT_EQ(status->text(), "Opened bench 3.json");
    Open("");
    Save("");
    EXPECT_EQ(status->text(), "Opened bench 3.json");
}

// Both choices of CAN rates, each with the pair not in use holding texts of its own, and a list
// left without a selection: a file keeps what it can hold, and Open leaves the rest as it is.
TEST_F(SettingsFileMenuTest, WindowToFileToWindowLeavesEveryControlAsItWas) {
    const struct {
        const char* name;
        settings::Settings settings;
    } cases[] = {{"standard rates", ChangedSettings()}, {"custom timing", CustomTimingSettings()}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Form().ShowSettingsInForm(each.settings);
        // These three states come from setting the controls directly, not from ShowSettingsInForm,
        // so the file must also carry what the user changed by hand.
        Control<QLineEdit>(Form(), "EditBaudrateA")->setText("0000ABCD");
        Control<QComboBox>(Form(), "ComboBoxtBaudrateIndexA")->setCurrentIndex(12);
        // Index -1 leaves the list with no item selected.
        Control<QComboBox>(Form(), "ComboBoxUARTMode")->setCurrentIndex(-1);
        const ControlsSnapshot saved = SnapshotOf(Form());
        const std::string path = files_.File(std::string(each.name) + ".json");
        Save(path);

        settings::Settings other;
        // Copied so the same pair of rate controls is in use when the file is opened back. Only
        // the controls' contents then differ from the snapshot.
        other.customBitTiming = each.settings.customBitTiming;
        Form().ShowSettingsInForm(other);
        // ASSERT, because if the other settings looked like the saved ones, the Open below would
        // prove nothing.
        ASSERT_FALSE(Changes(saved, SnapshotOf(Form())).empty());
        Open(path);
        // Changes lists one line per control that differs; an empty list means every control
        // matches the snapshot.
        EXPECT_EQ(Changes(saved, SnapshotOf(Form())), std::vector<std::string>{});
    }
    EXPECT_EQ(boxes_.Shown(), std::vector<MessageBoxContent>{});
    // The saved file holds only what the controls hold.
    EXPECT_FALSE(Json::parse(FileContent(files_.File("standard rates.json"))).contains("device"))
        << "nothing was read from a device";
}

// The first dialog starts in the home directory. After a save into sub, both later opens start in
// sub, and so does the open given an empty path. The filter is the same for save and open.
TEST_F(SettingsFileMenuTest, DialogsStartAtHomeThenWhereTheLastFileWas) {
    Form().ShowSettingsInForm(ChangedSettings());
    QDir(QString::fromStdString(files_.File("sub"))).mkpath(".");
    Save(files_.File("sub/a.json"));
    Open(files_.File("sub/a.json"));
    Open("");
    const std::string filter = "Settings files (*.json);;All files (*)";
    const std::string home = QDir::homePath().toStdString();
    EXPECT_EQ(chosen_.Asked(),
              (std::vector<platform::FileDialogRequest>{
                  {FileDialogKind::Save, "Save Settings", home, filter},
                  {FileDialogKind::Open, "Open Settings", files_.File("sub"), filter},
                  {FileDialogKind::Open, "Open Settings", files_.File("sub"), filter}}));
}

TEST_F(SettingsFileMenuTest, ARefusedFileIsToldOnceAndChangesNoControl) {
    // Makes files that FileWith cannot: FileWith always writes valid JSON of the settings format,
    // and these cases need raw text.
    const auto plain = [](const std::string& text, const std::string& name) {
        return [text, name](FilesDirectory& files) {
            WriteFile(files.File(name), text);
            return files.File(name);
        };
    };
    // Each case makes a path, opens it and expects exactly one warning. The warning has the file,
    // a Setting line only when setting is non-empty, and the reason.
    const struct {
        const char* name;
        std::function<std::string(FilesDirectory&)> make;
        std::string setting;
        std::string reason;
    } cases[] = {
        {"a list value the device has no item for",
         [this](FilesDirectory&) {
             return FileWith([](Json& file) { file["serial"]["baudRate"] = 9601; });
         },
         "serial.baudRate",
         "9601 is not allowed; allowed: 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, "
         "115200, 230400, 460800, 921600, or {\"raw\": N} for a value the device holds outside the "
         "list"},
        {"a reversed range",
         [this](FilesDirectory&) {
             return FileWith([](Json& file) {
                 file["filters"]["ranges"][0]["first"] = "0x200";
                 file["filters"]["ranges"][0]["last"] = "0x100";
             });
         },
         "filters.ranges[0]",
         R"({"first":"0x200","last":"0x100"} has its first identifier above its last)"},
        {"an identifier wider than its frame",
         [this](FilesDirectory&) {
             return FileWith([](Json& file) {
                 file["can"]["frameType"] = "standard";
                 file["can"]["id"] = "0x800";
             });
         },
         "can.id", R"("0x800" is wider than its frame type allows (up to 0x7FF))"},
        {"an unknown key",
         [this](FilesDirectory&) {
             return FileWith([](Json& file) { file["serial"]["notASetting"] = true; });
         },
         "serial.notASetting", "unknown key"},
        {"an identifier without its frame type",
         [this](FilesDirectory&) {
             return FileWith([](Json& file) { file["can"].erase("frameType"); });
         },
         "can.frameType", "needed with can.id"},
        {"no JSON", plain("{\n  \"format\" 1\n}", "broken.json"), "",
         "not JSON: stops at line 2, column 12"},
        {"another format", plain(R"({"format": "other", "version": 1})", "other.json"), "format",
         R"(not a settings file: "format" must be "veltrix-settings", not "other")"},
        {"no such file", [](FilesDirectory& files) { return files.File("missing.json"); }, "",
         "No such file or directory"},
        {"a folder", [](FilesDirectory& files) { return files.File(""); }, "",
         "a directory, not a file"},
    };
    // One snapshot serves every case, because no refused open may change any control.
    Form().ShowSettingsInForm(CustomTimingSettings());
    const ControlsSnapshot before = SnapshotOf(Form());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Drops the boxes of the case before, so each case sees only its own.
        boxes_.Forget();
        const std::string path = each.make(files_);
        Open(path);
        std::string text = "Open settings file fail!\nFile: " + path;
        // A missing file or broken JSON names no setting, so that line is left out.
        text += each.setting.empty() ? "" : "\nSetting: " + each.setting;
        EXPECT_EQ(boxes_.Shown(),
                  std::vector{Warning(text + "\nReason: " + each.reason, "Warning")});
        EXPECT_EQ(Changes(before, SnapshotOf(Form())), std::vector<std::string>{});
    }
}

// A file may name some settings only: Open sets their controls and leaves every other control as
// the user left it, be it a file for a fleet or one written before a setting existed.
TEST_F(SettingsFileMenuTest, AFileNamingSomeSettingsSetsTheirControlsOnly) {
    Form().ShowSettingsInForm(ChangedSettings());
    Control<QLineEdit>(Form(), "EditUARTFrameInterVal")->setText("77");
    const ControlsSnapshot before = SnapshotOf(Form());
    const std::string one = files_.File("one.json");
    // Only format, version and serial.baudRate: the one change is the baud list going from index
    // 11 (921600) to index 3 (9600). The interval text "77", typed by hand, stays.
    WriteFile(one, R"({"format": "veltrix-settings", "version": 1, "serial": {"baudRate": 9600}})");
    Open(one);
    EXPECT_EQ(Changes(before, SnapshotOf(Form())),
              std::vector<std::string>{
                  "ComboBoxUARTBuadrateIndex: enabled: 11 921600 -> enabled: 3 9600"});

    // Parity changed and filters.ranges dropped. Opened over default settings, the parity and baud
    // rate come from the file, while the filter list keeps the empty defaults.
    const std::string older = FileWith([](Json& file) {
        file["serial"]["parity"] = "odd";
        file["filters"].erase("ranges");
    });
    Form().ShowSettingsInForm(settings::Settings{});
    Open(older);
    const settings::Settings shown = Form().SettingsInForm();
    EXPECT_EQ(shown.uartParity, settings::UartParity::Odd);
    EXPECT_EQ(shown.uartBaudrate, ChangedSettings().uartBaudrate);
    EXPECT_TRUE(shown.filters.empty()) << "the ranges the file leaves out stay as they were";
    EXPECT_EQ(boxes_.Shown(), std::vector<MessageBoxContent>{});
}

TEST_F(SettingsFileMenuTest, CancelledDialogsChangeNothing) {
    Form().ShowSettingsInForm(ChangedSettings());
    const ControlsSnapshot before = SnapshotOf(Form());
    Open("");
    Save("");
    EXPECT_EQ(Changes(before, SnapshotOf(Form())), std::vector<std::string>{});
    EXPECT_EQ(boxes_.Shown(), std::vector<MessageBoxContent>{});
    // Both dialogs were still asked, once each.
    EXPECT_EQ(chosen_.Asked().size(), 2u);
}

TEST_F(SettingsFileMenuTest, SaveStopsAtATextThatDoesNotConvertAsAWriteDoes) {
    // "12G4" is not hex. The check runs before any dialog, so no path is asked for and no file is
    // created; the message shows the text with a 0x prefix.
    Control<QLineEdit>(Form(), "EditCANID")->setText("12G4");
    Save(files_.File("a.json"));
    EXPECT_EQ(boxes_.Shown(), std::vector{ErrorReport("'0x12G4' is not a valid integer value")});
    EXPECT_TRUE(chosen_.Asked().empty()) << "no file is asked for";
    EXPECT_FALSE(std::filesystem::exists(files_.File("a.json")));
}

TEST_F(SettingsFileMenuTest, SaveWritesWhatAWriteSendsAndRefusesWhatNoFileHolds) {
    // A write masks the identifier to its frame type; so does the file.
    Form().ShowSettingsInForm(settings::Settings{});
    // Over default settings, "FFFFFFFF" is masked to 0x7FF in the file. Opened back, it shows as
    // eight hex digits, "000007FF".
    Control<QLineEdit>(Form(), "EditCANID")->setText("FFFFFFFF");
    Save(files_.File("masked.json"));
    EXPECT_EQ(Json::parse(FileContent(files_.File("masked.json")))["can"]["id"], "0x7FF");
    Open(files_.File("masked.json"));
    EXPECT_EQ(Control<QLineEdit>(Form(), "EditCANID")->text(), "000007FF");
    EXPECT_EQ(boxes_.Shown(), std::vector<MessageBoxContent>{});

    // A device may hold a range that no file takes: no file is written that Open would refuse.
    settings::Settings reversed;
    // First 0x200 is above last 0x100. The warning names the setting but no file, and the chosen
    // path is never created.
    reversed.filters = {{1, settings::FrameType::Standard, 0x200, 0x100}};
    Form().ShowSettingsInForm(reversed);
    chosen_.Choose(files_.File("reversed.json"));
    Form().SaveSettings1->trigger();
    EXPECT_EQ(boxes_.Shown(),
              std::vector{Warning("Save settings file fail!\nSetting: filters.ranges[0]\nReason: "
                                  R"({"first":"0x200","last":"0x100"} has its first identifier )"
                                  "above its last",
                                  "Warning")});
    EXPECT_FALSE(std::filesystem::exists(files_.File("reversed.json")));
}

TEST_F(SettingsFileMenuTest, AFileThatCannotBeWrittenIsToldAndNothingIsLeftBehind) {
    // The parent directory does not exist. The warning gives the path and the system's reason, and
    // the check at the end shows the directory was not created either.
    const std::string path = files_.File("missing/a.json");
    Save(path);
    EXPECT_EQ(boxes_.Shown(), std::vector{Warning("Save settings file fail!\nFile: " + path +
                                                      "\nReason: No such file or directory",
                                                  "Warning")});
    EXPECT_FALSE(std::filesystem::exists(files_.File("missing")));
}

}  // namespace
}  // namespace veltrix::test
