// File, Compare: the settings that differ between the window and a settings file, by name, the
// file's value and the window's, as the command line's diff spells them.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "settings/SettingsFile.h"
#include "tests/settings/ExampleSettings.h"
#include "tests/support/FilesDirectory.h"
#include "tests/window/FormFixture.h"
#include "window/UnitCompare.h"

namespace veltrix::test {
namespace {

// Collects each row's cell texts from top to bottom, so a whole list compares in one expectation;
// an empty list gives an empty vector.
std::vector<QStringList> RowsOf(const window::ReportListView& list) {
    std::vector<QStringList> rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        rows.push_back(list.RowTexts(row));
    }
    return rows;
}

class CompareBoxTest : public FormFixture {
  protected:
    // Writes the settings as a settings file at the same path in the test's files directory on
    // each call.
    std::string FileOf(const settings::Settings& settings) {
        const std::string path = files_.File("compared.json");
        WriteFile(path, settings::WriteSettingsFile(settings, std::nullopt));
        return path;
    }
    // Queues the path as the answer to the next file dialog, then presses the button that asks for
    // a file. The choice has to be queued first because the dialog is answered from that queue.
    void CompareWithFile(const std::string& path) {
        chosen_.Choose(path);
        Click(Form().CompareBox->ButtonCompareFile);
    }
    TCompareBox& Box() { return *Form().CompareBox; }
    QString Header(int column) {
        return Box().ListViewDifferences->horizontalHeaderItem(column)->text();
    }

    FilesDirectory files_;
};

TEST_F(CompareBoxTest, WithNothingReadTheBoxOffersAFileAndListsExactlyTheChangedSettings) {
    settings::Settings inFile = ChangedSettings();
    Form().ShowSettingsInForm(inFile);
    Form().Compare1->trigger();
    // Compare shows exactly one dialog, the compare box; the recorder stops it from waiting for a
    // user.
    ASSERT_EQ(dialogs_.Shown(), std::vector<QDialog*>{Form().CompareBox});
    EXPECT_EQ(Box().windowTitle(), "Compare");
    EXPECT_EQ(Box().LabelCompared->text(),
              "Nothing read from a device yet: compare with a settings file.");
    // Before any comparison the list is empty and the "no differences" label is hidden, so an
    // empty list alone does not mean equal.
    EXPECT_EQ(Box().ListViewDifferences->rowCount(), 0);
    EXPECT_FALSE(Box().LabelNoDifferences->isVisible());

    // Four changes on the file's side give seven rows. Baud rate, identifier and frame type give
    // one row each. Dropping the last filter gives four rows, one per field of `ranges[1]`, each
    // with "(none)" as the file's value.
    inFile.uartBaudrate = settings::UartBaudrate::B9600;
    inFile.canId = 0x7AB;
    inFile.canFrameType = settings::FrameType::Standard;
    inFile.filters.pop_back();
    const std::string path = FileOf(inFile);
    CompareWithFile(path);
    EXPECT_EQ(Box().LabelCompared->text(), QString::fromStdString(path + " against the window:"));
    EXPECT_EQ(Header(0), "Setting");
    EXPECT_EQ(Header(1), "File");
    EXPECT_EQ(Header(2), "Window");
    // Each row holds the setting's name, then the file's value, then the window's value.
    EXPECT_EQ(RowsOf(*Box().ListViewDifferences),
              (std::vector<QStringList>{{"serial.baudRate", "9600", "921600"},
                                        {"can.id", "0x7AB", "0x1ABCDEF0"},
                                        {"can.frameType", "standard", "extended"},
                                        {"filters.ranges[1].port", "(none)", "CAN3"},
                                        {"filters.ranges[1].frame", "(none)", "extended"},
                                        {"filters.ranges[1].first", "(none)", "0x18FF0000"},
                                        {"filters.ranges[1].last", "(none)", "0x1FFFFFFF"}}));
    EXPECT_FALSE(Box().LabelNoDifferences->isVisible());
    // A successful comparison shows no message box.
    EXPECT_EQ(boxes_.Shown(), std::vector<MessageBoxContent>{});
}

TEST_F(CompareBoxTest, AFileLikeTheWindowHasNoDifferences) {
    Form().ShowSettingsInForm(CustomTimingSettings());
    Form().Compare1->trigger();
    CompareWithFile(FileOf(CustomTimingSettings()));
    EXPECT_EQ(Box().ListViewDifferences->rowCount(), 0);
    // Identical sides give an empty list with the label shown, unlike the state before any
    // comparison.
    EXPECT_TRUE(Box().LabelNoDifferences->isVisible());
    EXPECT_EQ(Box().LabelNoDifferences->text(), "No differences.");
    Click(Box().OKButton);
    EXPECT_FALSE(Box().isVisible());
}

// The window's side is what a write would send: the identifier masked to its frame type.
TEST_F(CompareBoxTest, TheWindowsSideIsWhatAWriteWouldSend) {
    Form().ShowSettingsInForm(settings::Settings{});
    // The window's identifier is masked before comparing. The outcome needs an 11-bit mask:
    // 0xFFFFFFFF & 0x7FF = 0x7FF, which equals the file's value, so there is no `can.id` row.
    Control<QLineEdit>(Form(), "EditCANID")->setText("FFFFFFFF");
    settings::Settings inFile;
    inFile.canId = 0x7FF;
    Form().Compare1->trigger();
    CompareWithFile(FileOf(inFile));
    // Every other setting is a default `Settings{}` on both sides, so no row at all is expected.
    EXPECT_EQ(Box().ListViewDifferences->rowCount(), 0);
}

TEST_F(CompareBoxTest, ALongPathIsShortenedInItsMiddleToFitTheBox) {
    // Two 60-character folder names make the path too wide for the label.
    const std::string folder = files_.File(std::string(60, 'a') + "/" + std::string(60, 'b'));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/compared.json";
    WriteFile(path, settings::WriteSettingsFile(settings::Settings{}, std::nullopt));
    Form().Compare1->trigger();
    CompareWithFile(path);
    const QString label = Box().LabelCompared->text();
    // The path is shortened in its middle: the start and the end stay, and the label keeps the
    // text " against the window:" after the path.
    EXPECT_TRUE(label.startsWith("/tmp/")) << label.toStdString();
    EXPECT_TRUE(label.endsWith("compared.json against the window:")) << label.toStdString();
    // The shortened text, measured in pixels with the label's font, fits the box's contents width.
    EXPECT_LE(Box().LabelCompared->fontMetrics().horizontalAdvance(label),
              Box().contentsRect().width());
}

// Many differences need a vertical scroll bar; the rows still fit the width, at the box's first
// size and when the user makes it larger, and the box never gets smaller than its columns.
TEST_F(CompareBoxTest, TheBoxCanBeResizedAndItsRowsNeverNeedAHorizontalScrollBar) {
    Form().Compare1->trigger();
    CompareWithFile(FileOf(ChangedSettings()));
    // The box is shown for real and awaited, so that scroll-bar visibility reflects an actual
    // layout.
    Box().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box()));
    const window::ReportListView& rows = *Box().ListViewDifferences;
    // More than ten rows are expected, enough to need the vertical scroll bar.
    ASSERT_GT(rows.rowCount(), 10);
    EXPECT_TRUE(rows.verticalScrollBar()->isVisible());
    EXPECT_FALSE(rows.horizontalScrollBar()->isVisible());
    // The maximum width is above the minimum of 520, so the user can widen the box.
    EXPECT_EQ(Box().minimumSize(), QSize(520, 320));
    EXPECT_GT(Box().maximumWidth(), 520);

    Box().resize(800, 500);
    // Lets the resize and the relayout happen before anything is measured.
    QCoreApplication::processEvents();
    // 800 minus a 9-pixel margin on each side gives 782.
    EXPECT_EQ(rows.width(), 800 - 2 * 9);
    EXPECT_FALSE(rows.horizontalScrollBar()->isVisible());
    // The header's length equals the viewport's width, so the columns fill the width exactly and
    // never overflow it.
    EXPECT_EQ(rows.horizontalHeader()->length(), rows.viewport()->width());
    Box().close();
}

TEST_F(CompareBoxTest, ATextThatDoesNotConvertIsReportedAndNoBoxOpens) {
    Control<QLineEdit>(Form(), "EditUARTFrameInterVal")->setText("ten");
    Form().Compare1->trigger();
    // The conversion fails before any dialog, and its message is reported as an error.
    EXPECT_EQ(boxes_.Shown(), std::vector{ErrorReport("'ten' is not a valid integer value")});
    EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(CompareBoxTest, ARefusedFileIsToldAndTheComparisonShownStays) {
    Form().ShowSettingsInForm(ChangedSettings());
    settings::Settings inFile = ChangedSettings();
    inFile.uartParity = settings::UartParity::None;
    Form().Compare1->trigger();
    CompareWithFile(FileOf(inFile));
    const auto shown = RowsOf(*Box().ListViewDifferences);
    // Only parity differs: "none" in the file, "even" in the window.
    ASSERT_EQ(shown, (std::vector<QStringList>{{"serial.parity", "none", "even"}}));

    // "[]" is well-formed JSON but not a settings file, so the format check refuses it.
    WriteFile(files_.File("bad.json"), "[]");
    CompareWithFile(files_.File("bad.json"));
    // The warning names the file, the refused setting and the reason, each on its own line.
    EXPECT_EQ(boxes_.Shown(),
              std::vector{
                  Warning("Open settings file fail!\nFile: " + files_.File("bad.json") +
                              "\nSetting: format\nReason: not a settings file: \"format\" must be "
                              "\"veltrix-settings\"",
                          "Warning")});
    // The refused file leaves the earlier rows in place.
    EXPECT_EQ(RowsOf(*Box().ListViewDifferences), shown);
    // The last file dialog asked had this caption.
    EXPECT_EQ(chosen_.Asked().back().caption, "Compare with Settings File");
}

}  // namespace
}  // namespace veltrix::test
