// The frame of the main window: menu, connection group, device group and status bar, placed in a
// client area of fixed size below the menu bar.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "window/ControlFactory.h"
#include "window/FormStyle.h"
#include "window/Language.h"
#include "window/MakerAddress.h"
#include "window/PanelStatusBar.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "window/UnitCANConfig.h"
#include "window/pages/BasicInfoPage.h"
#include "window/pages/CanPage.h"
#include "window/pages/ConversionPage.h"
#include "window/pages/FilterPage.h"
#include "window/pages/SerialPage.h"

namespace {

// The client area has a fixed size. The window's height is the menu bar's size hint plus
// CLIENT_HEIGHT, and the status bar fills the bottom 19 pixels of the client area: y 400 plus 19
// equals 419.
constexpr int CLIENT_WIDTH = 694;
constexpr int CLIENT_HEIGHT = 419;
// Panel 0 shows the maker's web address, centred. Panel 1 is narrower and carries the status
// texts.
constexpr int STATUS_PANEL_0_WIDTH = 350;
constexpr int STATUS_PANEL_1_WIDTH = 50;
// Index of the sixth tab of PageControlVerdane4, the blank page captioned "Product Description".
// BuildDeviceGroup adds it last and then hides it.
constexpr int HIDDEN_PAGE = 5;
// Often enough that a lost port shows well within a second.
constexpr int PORT_WATCH_INTERVAL_MS = 250;

// Menu texts are of their own context: English gives them access keys.
QMenu* NewMenu(QMenuBar* bar, const char* name, const char* title) {
    // The menu is added with an empty title, and ShowText then sets its title from the menu
    // context.
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(name);
    window::ShowText(menu, title, {}, window::MENU_CONTEXT);
    return menu;
}

// The empty default shortcut leaves the item without one.
QAction* NewMenuItem(QMenu* menu, const char* name, const char* text,
                     const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(name);
    window::ShowText(item, text, {}, window::MENU_CONTEXT);
    item->setShortcut(shortcut);
    return item;
}

// A QActionGroup is exclusive by default, so checking one language item unchecks the others.
QAction* NewLanguageItem(QMenu* menu, QActionGroup* group, const char* name, const char* text) {
    QAction* item = NewMenuItem(menu, name, text);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

// Named like the items, so the separator can be found by its object name.
QAction* NewSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

}  // namespace

// BuildMenu must run before the final setFixedSize, which reads the menu bar's size hint.
void TFormCANConfig::BuildFrame() {
    window::ShowText(this, QT_TRANSLATE_NOOP("window", "Veltrix 配置工具"));
    setFont(window::FormFont());
    BuildMenu();
    // Created without a parent; setCentralWidget makes the window its owner.
    auto* client = new QWidget();
    client->setObjectName("ClientArea");
    client->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    setCentralWidget(client);
    // The device group comes first in the tab order.
    BuildDeviceGroup(client);
    BuildConnectionGroup(client);

    StatusBar1 =
        new window::PanelStatusBar("StatusBar1", STATUS_PANEL_0_WIDTH, STATUS_PANEL_1_WIDTH);
    // Spans the full client width at its bottom edge, because 400 + 19 = CLIENT_HEIGHT.
    window::Place(StatusBar1, client, {0, 400, CLIENT_WIDTH, 19});
    StatusBar1->Panel(0)->setAlignment(Qt::AlignCenter);
    StatusBar1->Panel(0)->setText(window::MAKER_WEB_ADDRESS);
    StatusBar1->Panel(1)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Owned by the window. It gets its interval here but is not started here.
    TimerPortWatch = new QTimer(this);
    TimerPortWatch->setObjectName("TimerPortWatch");
    TimerPortWatch->setInterval(PORT_WATCH_INTERVAL_MS);

    // The menu bar lies above the client area, as a caption would.
    setFixedSize(CLIENT_WIDTH, MainMenu1->sizeHint().height() + CLIENT_HEIGHT);
}

void TFormCANConfig::BuildMenu() {
    // Created without a parent; setMenuBar hands it to the window.
    MainMenu1 = new QMenuBar();
    MainMenu1->setObjectName("MainMenu1");
    setMenuBar(MainMenu1);
    File1 = NewMenu(MainMenu1, "File1", QT_TRANSLATE_NOOP("menu", "File"));
    OpenSettings1 = NewMenuItem(File1, "OpenSettings1", window::texts::OPEN_SETTINGS_ITEM,
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveSettings1 = NewMenuItem(File1, "SaveSettings1", window::texts::SAVE_SETTINGS_ITEM,
                                QKeySequence(Qt::CTRL | Qt::Key_S));
#ifdef VELTRIX_STATION
    // The item exists only in builds that define VELTRIX_STATION.
    ProductionLine1 = NewMenuItem(File1, "ProductionLine1", window::texts::PRODUCTION_LINE_ITEM);
#endif
    N4 = NewSeparator(File1, "N4");
    Compare1 = NewMenuItem(File1, "Compare1", window::texts::COMPARE_ITEM);
    RevertToDevice1 = NewMenuItem(File1, "RevertToDevice1", window::texts::REVERT_TO_DEVICE_ITEM);
    // Until a read succeeded there is nothing to go back to.
    RevertToDevice1->setEnabled(false);
    N5 = NewSeparator(File1, "N5");
    Exit1 = NewMenuItem(File1, "Exit1", QT_TRANSLATE_NOOP("menu", "Exit"),
                        QKeySequence(Qt::CTRL | Qt::Key_Q));
    Window1 = NewMenu(MainMenu1, "Window1", QT_TRANSLATE_NOOP("menu", "Window"));
    // Without this, Qt would fold the adjacent separators N1, N2 and N3 into one, or drop them at
    // the end of the menu.
    Window1->setSeparatorsCollapsible(false);
    Torvane81 = NewMenuItem(Window1, "Torvane81", QT_TRANSLATE_NOOP("menu", "Veltrix-7A"));
    N1 = NewSeparator(Window1, "N1");
    N2 = NewSeparator(Window1, "N2");
    N3 = NewSeparator(Window1, "N3");
    Language1 = NewMenu(MainMenu1, "Language1", window::texts::LANGUAGE_MENU);
    // Owned by the Language menu. It holds the three language items so that only one of them is
    // checked at a time.
    auto* languages = new QActionGroup(Language1);
    SystemLanguage1 = NewLanguageItem(Language1, languages, "SystemLanguage1",
                                      window::texts::SYSTEM_LANGUAGE_ITEM);
    Chinese1 = NewLanguageItem(Language1, languages, "Chinese1", window::texts::CHINESE_ITEM);
    English1 = NewLanguageItem(Language1, languages, "English1", window::texts::ENGLISH_ITEM);
    // Checks the item that matches the stored choice, so the menu shows the current language when
    // first opened.
    switch (window::CurrentLanguageChoice()) {
        case window::LanguageChoice::System:
            SystemLanguage1->setChecked(true);
            break;
        case window::LanguageChoice::Chinese:
            Chinese1->setChecked(true);
            break;
        case window::LanguageChoice::English:
            English1->setChecked(true);
            break;
    }
    Help1 = NewMenu(MainMenu1, "Help1", QT_TRANSLATE_NOOP("menu", "About"));
    Documents1 = NewMenuItem(Help1, "Documents1", window::texts::DOCUMENTS_ITEM);
    N6 = NewSeparator(Help1, "N6");
    AboutCANConfig1 =
        NewMenuItem(Help1, "AboutCANConfig1", QT_TRANSLATE_NOOP("menu", "About Veltrix"));
    // F1 opens the menu that leads to the documents and the About box.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName("HelpShortcut");
    connect(help, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(Help1->menuAction()); });
}

void TFormCANConfig::BuildConnectionGroup(QWidget* client) {
    GroupBox2 = new QGroupBox();
    GroupBox2->setObjectName("GroupBox2");
    window::ShowText(GroupBox2, QT_TRANSLATE_NOOP("window", "RS232 参数"));
    // Sits at the top of the client area, 8 pixels in from the left and as wide as the device
    // group below it.
    window::Place(GroupBox2, client, {8, 0, 681, 49});

    // Created in tab order.
    ButtonOpenRS232 = window::NewButton("ButtonOpenRS232", window::texts::OPEN_PORT_CAPTION);
    window::Place(ButtonOpenRS232, GroupBox2, {344, 16, 105, 25});
    // Starts disabled, like the read and write buttons below.
    ButtonOpenRS232->setEnabled(false);
    ComboBoxCommIndex = new QComboBox();
    ComboBoxCommIndex->setObjectName("ComboBoxCommIndex");
    // Editable, so the user can type a port name as well as pick one.
    ComboBoxCommIndex->setEditable(true);
    // A typed text never becomes an item: an item without a channel would name no port.
    ComboBoxCommIndex->setInsertPolicy(QComboBox::NoInsert);
    window::Place(ComboBoxCommIndex, GroupBox2, {16, 16, 145, 21});
    ButtonRescanRS232 =
        window::NewIconButton("ButtonRescanRS232", style()->standardIcon(QStyle::SP_BrowserReload),
                              window::texts::RESCAN_PORTS_TIP);
    // Beside the list, centred on its height.
    window::Place(ButtonRescanRS232, GroupBox2, {168, 15, 23, 23});
    ButtonReadParameter =
        window::NewButton("ButtonReadParameter", QT_TRANSLATE_NOOP("window", "读取参数"));
    window::Place(ButtonReadParameter, GroupBox2, {448, 16, 105, 25});
    ButtonReadParameter->setEnabled(false);
    ButtonWriteParameter =
        window::NewButton("ButtonWriteParameter", QT_TRANSLATE_NOOP("window", "写入参数"));
    window::Place(ButtonWriteParameter, GroupBox2, {552, 16, 105, 25});
    ButtonWriteParameter->setEnabled(false);
}

void TFormCANConfig::BuildDeviceGroup(QWidget* client) {
    GroupBox3 = new QGroupBox();
    GroupBox3->setObjectName("GroupBox3");
    window::ShowText(GroupBox3, QT_TRANSLATE_NOOP("window", "设备参数"));
    window::Place(GroupBox3, client, {8, 56, 681, 345});

    // The outer tab widget holds only TabSheet1, at index 0, so ShowTabText below addresses tab 0.
    PageControlCANConfig = new QTabWidget();
    PageControlCANConfig->setObjectName("PageControlCANConfig");
    window::Place(PageControlCANConfig, GroupBox3, {8, 16, 665, 321});
    TabSheet1 = new QWidget();
    TabSheet1->setObjectName("TabSheet1");
    PageControlCANConfig->addTab(TabSheet1, QString());
    window::ShowTabText(PageControlCANConfig, 0, QT_TRANSLATE_NOOP("window", "Veltrix-7A"));

    PageControlVerdane4 = new QTabWidget();
    PageControlVerdane4->setObjectName("PageControlVerdane4");
    // The nested tab widget fills TabSheet1 through this layout, with 4-pixel margins.
    auto* sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(4, 4, 4, 4);
    sheet->addWidget(PageControlVerdane4);
    // In the order the settings load and convert.
    basicInfoPage_ = new window::BasicInfoPage();
    // The four settings pages share settingControls_, through which their controls are read and
    // shown together. The information page does not take it.
    conversionPage_ = new window::ConversionPage(settingControls_);
    serialPage_ = new window::SerialPage(settingControls_);
    canPage_ = new window::CanPage(settingControls_);
    filterPage_ = new window::FilterPage(settingControls_);
    // Each page is paired with its caption. The last pair is a blank widget that gets no controls.
    const std::pair<QWidget*, const char*> pages[] = {
        {basicInfoPage_, QT_TRANSLATE_NOOP("window", "基本信息")},
        {conversionPage_, QT_TRANSLATE_NOOP("window", "转换参数")},
        {serialPage_, QT_TRANSLATE_NOOP("window", "串口参数")},
        {canPage_, QT_TRANSLATE_NOOP("window", "CAN参数")},
        {filterPage_, QT_TRANSLATE_NOOP("window", "滤波参数")},
        {new QWidget(), QT_TRANSLATE_NOOP("window", "Product Description")},
    };
    // addTab returns the new tab's index, so each caption lands on its own tab, 0 through 5 in
    // array order.
    for (const auto& [page, caption] : pages) {
        window::ShowTabText(PageControlVerdane4, PageControlVerdane4->addTab(page, QString()),
                            caption);
    }
    // Hiding the tab keeps its index, so the five pages before it stay at indexes 0 to 4.
    PageControlVerdane4->setTabVisible(HIDDEN_PAGE, false);
}
