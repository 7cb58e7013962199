// The main window's frame: caption, border, fixed client area, the two groups, the page controls,
// the status bar and the menu.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "tests/window/FormFixture.h"
#include "window/PanelStatusBar.h"

namespace veltrix::test {
namespace {

// Uses the fixture as it is.
class FrameTest : public FormFixture {};

TEST_F(FrameTest, MainWindowHasCaptionCloseBoxOnlyAndFixedClientAreaBelowTheMenu) {
    // Shown and exposed so that the sizes, the frame and the screen checked below are real.
    ShowPage(1);
    TFormCANConfig& form = Form();
    EXPECT_EQ(form.windowTitle(), "Veltrix 配置工具");
    EXPECT_EQ(form.objectName(), "FormCANConfig");

    // A normal window, so that closing it ends the application.
    EXPECT_EQ(form.windowType(), Qt::Window);
    // Only the close box: no minimise or maximise button.
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.testAttribute(Qt::WA_QuitOnClose));

    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // The status bar is inside this area (y 400, height 19), so 419 covers it and the window is
    // exactly the menu plus this area.
    EXPECT_EQ(form.centralWidget()->size(), QSize(694, 419));
    EXPECT_EQ(form.centralWidget()->y(), form.menuBar()->height());
    EXPECT_EQ(form.height(), form.menuBar()->height() + 419);

    const QRect available = form.screen()->availableGeometry();
    // Centred on the screen's free area, with 1 pixel allowed for halving an odd size.
    EXPECT_LE((form.frameGeometry().center() - available.center()).manhattanLength(), 1);
}

// Geometries are relative to each control's parent.
TEST_F(FrameTest, FrameControlsHaveTheirPlaceCaptionAndInitialState) {
    TFormCANConfig& form = Form();
    const struct {
        QWidget* control;
        QWidget* parent;
        QRect geometry;
        QString caption;
        bool enabled;
    } controls[] = {
        {form.GroupBox2, form.centralWidget(), {8, 0, 681, 49}, "RS232 参数", true},
        {form.ButtonOpenRS232, form.GroupBox2, {344, 16, 105, 25}, "打开串口", false},
        {form.ComboBoxCommIndex, form.GroupBox2, {16, 16, 145, 21}, "", true},
        {form.ButtonRescanRS232, form.GroupBox2, {168, 15, 23, 23}, "", true},
        {form.ButtonReadParameter, form.GroupBox2, {448, 16, 105, 25}, "读取参数", false},
        {form.ButtonWriteParameter, form.GroupBox2, {552, 16, 105, 25}, "写入参数", false},
        {form.GroupBox3, form.centralWidget(), {8, 56, 681, 345}, "设备参数", true},
        {form.PageControlCANConfig, form.GroupBox3, {8, 16, 665, 321}, "", true},
        {form.StatusBar1, form.centralWidget(), {0, 400, 694, 19}, "", true},
    };
    for (const auto& each : controls) {
        const std::string name = each.control->objectName().toStdString();
        EXPECT_EQ(each.control->parentWidget(), each.parent) << name;
        EXPECT_EQ(each.control->geometry(), each.geometry) << name;
        // Buttons give a text and group boxes a title; a missing property reads as empty, so
        // joining the two yields the one caption either kind has.
        const QString caption =
            each.control->property("text").toString() + each.control->property("title").toString();
        EXPECT_EQ(caption, each.caption) << name;
        EXPECT_EQ(each.control->isEnabled(), each.enabled) << name;
    }
    EXPECT_FALSE(form.ButtonRescanRS232->icon().isNull());
    EXPECT_EQ(form.ButtonRescanRS232->toolTip(), "Rescan RS232 port");
    // A screen reader would otherwise name it after its group box.
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        // Only buttons with an icon and no text need this.
        if (button->text().isEmpty() && !button->icon().isNull()) {
            EXPECT_EQ(button->accessibleName(), button->toolTip())
                << button->objectName().toStdString();
        }
    }
    // The combo box is editable, so with zero items it can still show the notice as its edit text.
    EXPECT_TRUE(form.ComboBoxCommIndex->isEditable());
    // The fixture's port directory holds no port.
    EXPECT_EQ(form.ComboBoxCommIndex->count(), 0);
    EXPECT_EQ(form.ComboBoxCommIndex->currentText(), "No RS232 port find !");
}

TEST_F(FrameTest, DeviceGroupHoldsOnePageWithTheSettingsPagesTheLastOneHidden) {
    TFormCANConfig& form = Form();
    // A single outer page holds the inner settings pages.
    ASSERT_EQ(form.PageControlCANConfig->count(), 1);
    EXPECT_EQ(form.PageControlCANConfig->tabText(0), "Veltrix-7A");
    EXPECT_EQ(form.PageControlCANConfig->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.PageControlVerdane4->parentWidget(), form.TabSheet1);

    const QString expected[] = {"基本信息", "转换参数", "串口参数",
                                "CAN参数",  "滤波参数", "Product Description"};
    ASSERT_EQ(form.PageControlVerdane4->count(), 6);
    for (int page = 0; page < 6; ++page) {
        EXPECT_EQ(form.PageControlVerdane4->tabText(page), expected[page]);
        EXPECT_EQ(form.PageControlVerdane4->isTabVisible(page), page != 5) << page;
    }
    // The hidden sixth page is empty as well as hidden.
    EXPECT_TRUE(form.PageControlVerdane4->widget(5)->children().isEmpty());
    // Start-up shows the conversion page.
    EXPECT_EQ(form.PageControlVerdane4->currentIndex(), 1);
}

TEST_F(FrameTest, StatusBarShowsTheWebAddressCentredAndLeavesTheOutcomePanelEmpty) {
    ShowPage(1);
    const window::PanelStatusBar& bar = *Form().StatusBar1;
    // The first panel has a fixed width of 350 and shows the address.
    EXPECT_EQ(bar.Panel(0)->width(), 350);
    EXPECT_EQ(bar.Panel(0)->alignment(), Qt::AlignCenter);
    EXPECT_EQ(bar.Panel(0)->text(), "www.veltrix-devices.com");
    // The outcome texts are longer than 50 pixels: the last panel takes the rest of the bar.
    EXPECT_GE(bar.Panel(1)->width(), 50);
    // The second panel starts after the first and ends at the bar's last pixel.
    EXPECT_GT(bar.Panel(1)->x(), bar.Panel(0)->geometry().right());
    EXPECT_EQ(bar.Panel(1)->geometry().right(), bar.width() - 1);
    EXPECT_EQ(bar.Panel(1)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(bar.Panel(1)->text(), "");
    // There are exactly two panels: index 2 throws.
    EXPECT_THROW(bar.Panel(2), std::out_of_range);
}

// "-" stands for a separator; a shortcut follows its item's text: "Exit Ctrl+Q".
std::vector<QString> ItemsOf(const QMenu* menu) {
    std::vector<QString> items;
    for (const QAction* item : menu->actions()) {
        const QString shortcut = item->shortcut().toString();
        // A separator shows as "-"; an item with a shortcut shows as its text plus the shortcut.
        items.push_back(item->isSeparator()  ? "-"
                        : shortcut.isEmpty() ? item->text()
                                             : item->text() + " " + shortcut);
    }
    return items;
}

TEST_F(FrameTest, MenuHasItsMenusWithTheirItemsAndTheShortcutsOfOpenSaveAndExit) {
    TFormCANConfig& form = Form();
    ASSERT_EQ(form.menuBar(), form.MainMenu1);
    std::vector<QString> titles;
    for (const QAction* menu : form.MainMenu1->actions()) {
        titles.push_back(menu->text());
    }
    EXPECT_EQ(titles, (std::vector<QString>{"File", "Window", "Language", "About"}));
    EXPECT_EQ(ItemsOf(form.File1),
              (std::vector<QString>{"Open Settings... Ctrl+O", "Save Settings... Ctrl+S",
                                    "Production Line...", "-", "Compare...", "Revert to Device",
                                    "-", "Exit Ctrl+Q"}));
    // Revert stays disabled until something has been read.
    EXPECT_FALSE(form.RevertToDevice1->isEnabled()) << "nothing read yet";
    // The window menu holds one item followed by three separators.
    EXPECT_EQ(ItemsOf(form.Window1), (std::vector<QString>{"Veltrix-7A", "-", "-", "-"}));
    EXPECT_EQ(ItemsOf(form.Help1), (std::vector<QString>{"Documents...", "-", "About Veltrix"}));

    // Object names are checked as well, since lookups by name depend on them.
    const std::pair<QObject*, const char*> names[] = {
        {form.File1, "File1"},
        {form.OpenSettings1, "OpenSettings1"},
        {form.SaveSettings1, "SaveSettings1"},
        {form.Compare1, "Compare1"},
        {form.RevertToDevice1, "RevertToDevice1"},
        {form.Exit1, "Exit1"},
        {form.Window1, "Window1"},
        {form.Torvane81, "Torvane81"},
        {form.N1, "N1"},
        {form.N2, "N2"},
        {form.N3, "N3"},
        {form.Language1, "Language1"},
        {form.SystemLanguage1, "SystemLanguage1"},
        {form.Chinese1, "Chinese1"},
        {form.English1, "English1"},
        {form.Help1, "Help1"},
        {form.Documents1, "Documents1"},
        {form.AboutCANConfig1, "AboutCANConfig1"},
    };
    for (const auto& [item, name] : names) {
        EXPECT_EQ(item->objectName(), name);
    }
}

TEST_F(FrameTest, WindowMenuItemDoesNothing) {
    ShowPage(1);
    // Triggering this item changes nothing: no window closes, no dialog opens and no box is shown.
    Form().Torvane81->trigger();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(FrameTest, FileExitClosesTheMainWindow) {
    ShowPage(1);
    // Exit closes the window without asking first.
    Form().Exit1->trigger();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(FrameTest, CtrlOAndCtrlSAskForASettingsFileAndCtrlQExits) {
    ShowPage(1);
    // The window must be active for its shortcuts to receive the key clicks.
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QTest::keyClick(&Form(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&Form(), Qt::Key_S, Qt::ControlModifier);
    // Both file dialogs are cancelled by the fixture, so nothing is opened or written.
    ASSERT_EQ(chosen_.Asked().size(), 2u);
    EXPECT_EQ(chosen_.Asked()[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(chosen_.Asked()[1].kind, platform::FileDialogKind::Save);
    // Ctrl+Q closes the window just as File, Exit does.
    QTest::keyClick(&Form(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(FrameTest, TabOrderVisitsTheDeviceGroupFirstThenTheConnectionControlsInOrder) {
    TFormCANConfig& form = Form();
    std::vector<QWidget*> chain;
    QWidget* widget = form.PageControlCANConfig;
    // Follows the focus chain once around, back to its starting widget.
    do {
        chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.PageControlCANConfig);
    const auto position = [&](QWidget* control) {
        // A control missing from the chain gets the chain's length as its position, so it sorts
        // after every control that is present.
        return std::find(chain.begin(), chain.end(), control) - chain.begin();
    };
    EXPECT_LT(position(form.PageControlVerdane4), position(form.ButtonOpenRS232));
    EXPECT_LT(position(form.ButtonOpenRS232), position(form.ComboBoxCommIndex));
    EXPECT_LT(position(form.ComboBoxCommIndex), position(form.ButtonRescanRS232));
    EXPECT_LT(position(form.ButtonRescanRS232), position(form.ButtonReadParameter));
    EXPECT_LT(position(form.ButtonReadParameter), position(form.ButtonWriteParameter));
}

}  // namespace
}  // namespace veltrix::test
