// The filter page: enabling by "Filter Enable", adding with its checks in their order, deleting.
#include <QHeaderView>

#include <vector>

#include "platform/ExceptionReport.h"
#include "tests/window/FormFixture.h"

namespace veltrix::test {
namespace {

using platform::MessageBoxContent;
using platform::MessageBoxIcon;

// The two refusals differ in caption, as the window shows them: "Waring" when the list is full and
// "Warning" for a reversed range.
const MessageBoxContent LIST_FULL = {MessageBoxIcon::Warning, "All the filter has been used!",
                                     "Waring"};
const MessageBoxContent REVERSED = {MessageBoxIcon::Warning,
                                    "Start ID must be smaller than End ID!", "Warning"};

// A failed conversion quotes the text with "0x" placed in front, so an empty input appears as
// '0x'. The box uses the error icon and the application title.
MessageBoxContent ConversionError(const std::string& text) {
    return {MessageBoxIcon::Error, "'" + text + "' is not a valid integer value",
            platform::ApplicationTitle()};
}

QStringList Row(const QString& frameType, const QString& start, const QString& end) {
    // A row added from the editor always shows CAN1, because the hidden port list starts at CAN1.
    return {"CAN1", frameType, start, end};
}

// The filter page's controls.
class FilterPageFixture : public FormFixture {
  protected:
    window::ReportListView& List() {
        // Controls are looked up by object name on each call, not kept.
        return *Control<window::ReportListView>(Form(), "ListViewTorvane8FrameID");
    }
    QCheckBox* EnableBox() { return Control<QCheckBox>(Form(), "CheckBoxTorvane8FilterEnable"); }
    QPushButton* AddButton() { return Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd"); }
    QPushButton* DeleteButton() {
        return Control<QPushButton>(Form(), "ButtonTorvane8FilterIDDelete");
    }
    QLineEdit* StartEdit() { return Control<QLineEdit>(Form(), "EditTorvane8StartID"); }
    QLineEdit* EndEdit() { return Control<QLineEdit>(Form(), "EditTorvane8EndID"); }
    QComboBox* FrameTypeList() { return Control<QComboBox>(Form(), "ComboBoxTorvane8FrameType"); }

    // The seven controls that "Filter Enable" switches, in the order it switches them.
    std::vector<bool> EditorEnabled() {
        // The states come back in the order of the names, so one vector comparison checks all
        // seven controls.
        return EnabledStates(
            Form(), {"ListViewTorvane8FrameID", "ComboBoxTorvane8Port", "ComboBoxTorvane8FrameType",
                     "EditTorvane8StartID", "EditTorvane8EndID", "ButtonTorvane8FilterIDAdd",
                     "ButtonTorvane8FilterIDDelete"});
    }
};

// The filter page in front with "Filter Enable" ticked by the user.
class FilterEditorTest : public FilterPageFixture {
  protected:
    void SetUp() override {
        // The filter page is brought forward, and Filter Enable is ticked by a click. Each test
        // therefore starts with the editor enabled, and the assertion stops the test if it is not.
        ShowPage(4);
        Click(EnableBox());
        ASSERT_TRUE(AddButton()->isEnabled());
    }

    // Types the range, picks the frame type and presses "Add".
    void Add(const QString& start, const QString& end, int frameType = 0) {
        // All three inputs are set on every call, so no case depends on what the previous one
        // left. A frame type of 0 is Standard Frame.
        Type(StartEdit(), start);
        Type(EndEdit(), end);
        PickItem(FrameTypeList(), frameType);
        Click(AddButton());
    }

    std::vector<QStringList> Rows() {
        std::vector<QStringList> rows;
        for (int row = 0; row < List().rowCount(); ++row) {
            rows.push_back(List().RowTexts(row));
        }
        return rows;
    }

    std::vector<MessageBoxContent> Boxes() { return boxes_.Shown(); }

    // Fills the list to 16 rows with the one-identifier ranges 1 to 16.
    void FillList() {
        for (int id = 1; id <= 16; ++id) {
            // QString::number(id, 16) gives lowercase hexadecimal from "1" to "10". Each range is
            // a single identifier and all differ, so none is taken as a duplicate, and the list
            // ends at 16 rows with no box.
            Add(QString::number(id, 16), QString::number(id, 16));
        }
        ASSERT_EQ(List().rowCount(), 16);
        ASSERT_TRUE(Boxes().empty());
    }
};

using FilterPageAtStartTest = FilterPageFixture;

TEST_F(FilterPageAtStartTest, EditorIsDisabledWithItsDefaultsAndTheHiddenPortListHoldsCan1) {
    // At start all seven editor controls are disabled, but the Enable box itself can be clicked.
    EXPECT_EQ(EditorEnabled(), std::vector<bool>(7, false));
    EXPECT_TRUE(EnableBox()->isEnabled());
    EXPECT_FALSE(EnableBox()->isChecked());
    EXPECT_EQ(EnableBox()->text(), "Filter Enable");
    EXPECT_EQ(AddButton()->text(), "Add");
    EXPECT_EQ(DeleteButton()->text(), "Delete");

    // The range defaults to 00000000 through FFFFFFFF; the labels keep their trailing spaces as
    // shown.
    EXPECT_EQ(StartEdit()->text(), "00000000");
    EXPECT_EQ(LabelOf(StartEdit()), "Start ID: 0x     ");
    EXPECT_EQ(EndEdit()->text(), "FFFFFFFF");
    EXPECT_EQ(LabelOf(EndEdit()), "End ID: 0x     ");
    const QComboBox* frameType = FrameTypeList();
    EXPECT_EQ(LabelOf(frameType), "Frame Type:");
    ASSERT_EQ(frameType->count(), 2);
    EXPECT_EQ(frameType->itemText(0), "Standard Frame");
    EXPECT_EQ(frameType->itemText(1), "Extend   Frame");
    EXPECT_EQ(frameType->currentIndex(), 0);

    // The hidden port list carries port numbers as item data, with CAN1 (1) current.
    const QComboBox* port = Control<QComboBox>(Form(), "ComboBoxTorvane8Port");
    EXPECT_TRUE(IsHidden(port));
    EXPECT_EQ(LabelOf(port), "Port:     ");
    ASSERT_EQ(port->count(), 2);
    EXPECT_EQ(port->itemText(0), "CAN0");
    EXPECT_EQ(port->itemData(0).toInt(), 0);
    EXPECT_EQ(port->itemText(1), "CAN1");
    EXPECT_EQ(port->itemData(1).toInt(), 1);
    EXPECT_EQ(port->currentIndex(), 1);

    const window::ReportListView& list = List();
    EXPECT_EQ(list.rowCount(), 0);
    // Header texts and widths are given for each of the four columns.
    const std::pair<QString, int> columns[] = {
        {"Port", 100}, {"Frame Type", 150}, {"Start ID", 150}, {"End ID", 150}};
    ASSERT_EQ(list.columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list.horizontalHeaderItem(column)->text(), columns[column].first);
        EXPECT_EQ(list.columnWidth(column), columns[column].second);
    }
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(list.showGrid());
}

TEST_F(FilterEditorTest, FilterEnableSwitchesTheEditorAndKeepsTheRows) {
    EXPECT_EQ(EditorEnabled(), std::vector<bool>(7, true));
    // Adding a row before unticking shows that switching the editor off keeps the rows.
    Click(AddButton());
    Click(EnableBox());
    EXPECT_EQ(EditorEnabled(), std::vector<bool>(7, false));
    EXPECT_TRUE(EnableBox()->isEnabled());
    EXPECT_EQ(List().rowCount(), 1);
    // From code, as a loaded image does it.
    EnableBox()->setChecked(true);
    EXPECT_EQ(EditorEnabled(), std::vector<bool>(7, true));
}

TEST_F(FilterEditorTest, AddWithTheDefaultsMasksToTheFrameTypesIdentifierWidth) {
    // The default range is masked to the frame type's identifier width. Standard frames keep 11
    // bits, so 0xFFFFFFFF becomes 0x7FF; extended frames keep 29 bits, giving 0x1FFFFFFF.
    Click(AddButton());
    PickItem(FrameTypeList(), 1);
    Click(AddButton());
    EXPECT_EQ(Rows(), std::vector<QStringList>({
                          Row("Standard Frame", "0x00000000", "0x000007FF"),
                          Row("Extend   Frame", "0x00000000", "0x1FFFFFFF"),
                      }));
    EXPECT_TRUE(Boxes().empty());
}

// For example, "800" to "FFF" on a standard frame becomes 0x800 & 0x7FF = 0 and 0xFFF & 0x7FF =
// 0x7FF. On an extended frame, "20000000" masks to 0, which falls below the start 0x1FFFFFFF, so
// the order is checked after masking. Nine digits are accepted if the value fits 32 bits
// ("000000001"), but not "123456789". The "0x" put in front makes a leading space, a typed 0x or a
// minus sign fail to convert.
TEST_F(FilterEditorTest, AddTurnsTypedRangesIntoRowsOrTheirMessage) {
    const struct {
        const char* start;
        const char* end;
        int frameType;
        std::vector<QStringList> rows;
        std::vector<MessageBoxContent> boxes;
    } cases[] = {
        // The mask drops the upper bits, it does not clamp.
        {"800", "FFF", 0, {Row("Standard Frame", "0x00000000", "0x000007FF")}, {}},
        {"10", "10", 0, {Row("Standard Frame", "0x00000010", "0x00000010")}, {}},
        {"20", "10", 0, {}, {REVERSED}},
        {"1FFFFFFF", "20000000", 1, {}, {REVERSED}},
        {"abc", "abcd", 1, {Row("Extend   Frame", "0x00000ABC", "0x0000ABCD")}, {}},
        {"000000001", "2", 0, {Row("Standard Frame", "0x00000001", "0x00000002")}, {}},
        {"123456789", "2", 0, {}, {ConversionError("0x123456789")}},
        {"", "10", 0, {}, {ConversionError("0x")}},
        {"10", "", 0, {}, {ConversionError("0x")}},
        {" 10", "20", 0, {}, {ConversionError("0x 10")}},
        {"0x10", "20", 0, {}, {ConversionError("0x0x10")}},
        {"10", "-1", 0, {}, {ConversionError("0x-1")}},
        // The start is converted first; the end is then not looked at.
        {"G", "H", 0, {}, {ConversionError("0xG")}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.start) + " .. " + each.end);
        // Each case starts from an empty list and no recorded boxes.
        List().setRowCount(0);
        boxes_.Forget();
        Add(each.start, each.end, each.frameType);
        EXPECT_EQ(Rows(), each.rows);
        EXPECT_EQ(Boxes(), each.boxes);
        // Whatever the outcome, the inputs stay as typed.
        EXPECT_EQ(StartEdit()->text(), each.start);
        EXPECT_EQ(EndEdit()->text(), each.end);
        EXPECT_EQ(FrameTypeList()->currentIndex(), each.frameType);
    }
}

TEST_F(FilterEditorTest, SameRangeAgainIsASilentDuplicateHoweverItWasTyped) {
    // Duplicates are compared by value after conversion, so "000007FF" matches "7ff", and the
    // frame type counts: the same range with an extended frame is a new row. No box is shown for a
    // duplicate.
    Add("7ff", "7ff");
    Add("000007FF", "7FF");
    Add("7ff", "7ff", 1);
    EXPECT_EQ(Rows(), std::vector<QStringList>({
                          Row("Standard Frame", "0x000007FF", "0x000007FF"),
                          Row("Extend   Frame", "0x000007FF", "0x000007FF"),
                      }));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FilterEditorTest, RowOfAnotherPortIsNoDuplicate) {
    // A row as a loaded image may bring it: any port but 1 shows an empty caption.
    List().AddRow({"", "Standard Frame", "0x00000000", "0x000007FF"});
    Click(AddButton());
    EXPECT_EQ(Rows(), std::vector<QStringList>({
                          {"", "Standard Frame", "0x00000000", "0x000007FF"},
                          Row("Standard Frame", "0x00000000", "0x000007FF"),
                      }));
}

TEST_F(FilterEditorTest, FullListRefusesEvenDuplicatesAndReversedRangesButConvertsFirst) {
    FillList();
    // With 16 rows, a duplicate, a reversed range and a new range are all refused as a full list.
    Add("1", "1");
    Add("20", "10");
    Add("30", "30");
    EXPECT_EQ(Boxes(), std::vector<MessageBoxContent>({LIST_FULL, LIST_FULL, LIST_FULL}));
    boxes_.Forget();
    // Conversion is checked before fullness, so a bad end text shows its conversion error even
    // though the list is full.
    Add("30", "xyz");
    EXPECT_EQ(Boxes(), std::vector<MessageBoxContent>({ConversionError("0xxyz")}));
    EXPECT_EQ(List().rowCount(), 16);
}

TEST_F(FilterEditorTest, SelectedRowsAreDeletedTheOthersKeepTheirOrder) {
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        Add(id, id);
    }
    // With nothing selected, Delete removes no row.
    Click(DeleteButton());
    EXPECT_EQ(List().rowCount(), 5);

    // Control-clicks in the frame type column add rows 0, 2 and 3 to the extended selection, and
    // Delete removes those three, leaving ranges 2 and 5 in their order.
    for (const int row : {0, 2, 3}) {
        const QRect cell = List().visualRect(List().model()->index(row, 1));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    }
    Click(DeleteButton());
    EXPECT_EQ(Rows(), std::vector<QStringList>({
                          Row("Standard Frame", "0x00000002", "0x00000002"),
                          Row("Standard Frame", "0x00000005", "0x00000005"),
                      }));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace veltrix::test
