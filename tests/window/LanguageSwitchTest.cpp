// The Language menu switches the open window, there and back, changing its texts only: every
// control's value, selection and enabled state, the filter rows and which are selected, the page
// in front and the open port stay exactly as they were.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/window/ConnectFixture.h"
#include "tests/window/ControlsSnapshot.h"
#include "tests/window/ShownLanguage.h"

namespace veltrix::test {
namespace {

// What the user set, whatever the language: positions rather than item texts.
std::map<std::string, std::string> ValuesOf(const TFormCANConfig& form) {
    // Keys are object names, so two controls count as the same control only if they share a name;
    // values hold positions and states rather than shown texts.
    std::map<std::string, std::string> values;
    // Only combo boxes, line edits, check boxes, tables and tab widgets are recorded; every other
    // kind of widget reaches the continue below and is skipped.
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        std::string value;
        if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            // Recorded as position and count, e.g. "1 of 3", so retranslating the items leaves it
            // equal, while an item added, removed or reselected would not.
            value = std::to_string(list->currentIndex()) + " of " + std::to_string(list->count());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            value = edit->text().toStdString();
        } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
            value = box->isChecked() ? "ticked" : "unticked";
        } else if (const auto* rows = qobject_cast<const QTableWidget*>(control)) {
            // A table gives its row count and then the selected row numbers in the order the
            // selection model lists them, so losing either picked filter row shows up.
            value = std::to_string(rows->rowCount()) + " rows, selected:";
            for (const QModelIndex& row : rows->selectionModel()->selectedRows()) {
                value += " " + std::to_string(row.row());
            }
        } else if (const auto* pages = qobject_cast<const QTabWidget*>(control)) {
            value = "page " + std::to_string(pages->currentIndex());
        } else {
            continue;
        }
        // Unnamed controls cannot be keyed and are left out; the enabled prefix makes a control
        // that the switch enables or disables differ too.
        if (!control->objectName().isEmpty()) {
            values[control->objectName().toStdString()] =
                (control->isEnabled() ? "enabled: " : "disabled: ") + value;
        }
    }
    // The port comes from the window's globals, e.g. "open COM5" while COM5 is open, which the
    // assertion after the snapshot expects.
    values["port"] = (RS232Opened ? "open COM" : "closed COM") + std::to_string(CommIndex);
    return values;
}

class LanguageSwitchTest : public ConnectFixture {
  protected:
    // Triggering alone only posts the change; sending the posted LanguageChange events lets the
    // window retranslate before the test reads any text.
    void Choose(QAction* language) {
        language->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    // Clears the translations shown, so the language chosen here is not carried into tests that
    // follow.
    ~LanguageSwitchTest() override { ShowTranslations({}); }
};

TEST_F(LanguageSwitchTest, ToEnglishAndBackChangesNoValueSelectionPageOrPortState) {
    AddDevice(3);
    AddDevice(5);
    StartUp();
    // With devices 3 and 5 added, position 1 of the list is COM5.
    PickItem(Form().ComboBoxCommIndex, 1);
    OpenPort();
    // A successful read puts the device's values and a status text on the window, so the switch
    // has translated text to change.
    Click(Form().ButtonReadParameter);
    ASSERT_EQ(Status(), "Read device parameter succeed!");
    // The user's own edits on top of what was read, and two filter rows picked.
    ShowPage(1);
    PickItem(Control<QComboBox>(Form(), "ComboBoxSwitchMode"), 1);
    PickItem(Control<QComboBox>(Form(), "ComboBoxSwtichRoute"), 2);
    ShowPage(3);
    Type(Control<QLineEdit>(Form(), "EditCANID"), "1AB");
    Click(Control<QCheckBox>(Form(), "CheckBoxBuadrateCustom"));
    ShowPage(4);
    Click(Control<QCheckBox>(Form(), "CheckBoxTorvane8FilterEnable"));
    Click(Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd"));
    Type(Control<QLineEdit>(Form(), "EditTorvane8EndID"), "0000FFFF");
    Click(Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd"));
    auto* rows = Control<QTableWidget>(Form(), "ListViewTorvane8FrameID");
    // At least two rows are needed so that selecting the last row and row 0 picks two different
    // rows.
    ASSERT_GE(rows->rowCount(), 2);
    rows->selectionModel()->select(rows->model()->index(rows->rowCount() - 1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rows->selectionModel()->select(rows->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Forgetting earlier channel calls and boxes means the checks at the end see only what the two
    // switches did.
    ChannelCalls().clear();
    boxes_.Forget();
    // The snapshot holds the shown texts; ValuesOf holds what the user set, so both are compared
    // separately.
    const ControlsSnapshot shown = SnapshotOf(Form());
    const auto values = ValuesOf(Form());
    ASSERT_EQ(values.at("port"), "open COM5");

    Choose(Form().English1);
    EXPECT_EQ(Form().ButtonOpenRS232->text(), "Close Port");
    // The status panel is retranslated as well, not only the controls.
    EXPECT_EQ(Status(), "Device parameters read.");
    EXPECT_EQ(Control<QComboBox>(Form(), "ComboBoxSwitchMode")->currentText(),
              "Transparent with ID");
    EXPECT_EQ(ValuesOf(Form()), values);
    // Proves the switch really changed texts; without it the equal values below could come from a
    // switch that did nothing.
    EXPECT_NE(SnapshotOf(Form()), shown) << "the texts are English";

    Choose(Form().Chinese1);
    // After switching back, Changes must find no difference at all from the first snapshot.
    EXPECT_EQ(Changes(shown, SnapshotOf(Form())), std::vector<std::string>{});
    EXPECT_EQ(ValuesOf(Form()), values);
    EXPECT_EQ(Status(), "Read device parameter succeed!");
    // The switches must not touch the open port: no channel call and no box.
    EXPECT_EQ(ChannelCalls(), std::vector<std::string>{}) << "the port was left alone";
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veltrix::test
