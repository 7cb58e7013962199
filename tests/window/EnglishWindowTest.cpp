// The window in English: every text it shows, in every control, menu, list, tab, dialog and
// message box, is an English text of the translation catalog (or data: numbers, port names), so a
// text that someone forgets to mark or translate fails here. The Language menu, the choice of
// language from the desktop's languages, and the keys of the menus.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QXmlStreamReader>

#include "settings/DeviceIdentity.h"
#include "settings/SettingsFile.h"
#include "station/SlotLocks.h"
#include "station/SlotPort.h"
#include "tests/station/WantedSettings.h"
#include "tests/support/FilesDirectory.h"
#include "tests/support/ScopedVariable.h"
#include "tests/window/FormFixture.h"
#include "tests/window/ShownLanguage.h"
#include "window/MakerAddress.h"
#include "window/PanelStatusBar.h"
#include "window/SlotTile.h"
#include "window/UnitCompare.h"
#include "window/UnitProductionLine.h"

namespace veltrix::test {
namespace {

using window::LanguageChoice;
using window::Translations;

// The English catalog's translations, each as a pattern in which %1, %2... stand for any text.
std::vector<QRegularExpression> CatalogPatterns() {
    // VELTRIX_TRANSLATION_FILE is a path given at build time. EXPECT rather than ASSERT lets the
    // function return, and an unopened file yields no patterns, so every word text is then
    // reported.
    QFile file(VELTRIX_TRANSLATION_FILE);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VELTRIX_TRANSLATION_FILE;
    QXmlStreamReader xml(&file);
    std::vector<QRegularExpression> patterns;
    while (!xml.atEnd()) {
        // Every translation element's text becomes one pattern.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"translation") {
            QStringList parts = xml.readElementText().split(QRegularExpression("%\\d"));
            for (QString& part : parts) {
                part = QRegularExpression::escape(part);
            }
            patterns.emplace_back("^" + parts.join(".+") + "$",
                                  QRegularExpression::DotMatchesEverythingOption);
        }
    }
    return patterns;
}

bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        // The ranges cover CJK radicals through unified ideographs, and halfwidth and fullwidth
        // forms such as the fullwidth colon. Any such character marks a text as untranslated, even
        // when it also matches a pattern.
        return (c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    });
}

// Values rather than words: numbers, hexadecimal, serial numbers, port names, the model's name
// and the maker's address.
bool IsData(const QString& text) {
    // The whole text must consist only of digits, A–F, x, space, dot, colon and hyphen, or be COM
    // followed by digits. For example, "0x000007FF" passes, while "Add" fails on its lowercase d.
    static const QRegularExpression data("^([0-9A-Fx .:\\-]*|COM\\d+)$");
    return data.match(text).hasMatch() || text == settings::MODEL_NAME ||
           text == window::MAKER_WEB_ADDRESS;
}

// Every text shown, each named by where it is shown; those that are not English of the catalog.
class ShownTexts {
  public:
    void Add(const QString& where, const QString& text) {
        ++count_;
        // Every text is counted, empty ones too. A text is reported if it has any Chinese
        // character, or if it is not empty and is neither data nor a catalog match.
        if (HasChinese(text) || !(text.isEmpty() || IsData(text) || InCatalog(text))) {
            untranslated_.push_back(where.toStdString() + ": \"" + text.toStdString() + "\"");
        }
    }

    // A widget, menu or menu item and every one inside it.
    void AddEverything(const QObject& root) {
        // findChildren searches recursively by default, so this reaches every descendant,
        // including menus and actions the widget owns.
        AddOne(root);
        for (const QObject* object : root.findChildren<QObject*>()) {
            AddOne(*object);
        }
    }

    // The caption and the text, or at least its first line, are the window's; further lines may
    // be the command line's words (why a file was refused), in English.
    void AddBox(const MessageBoxContent& box) {
        const QString text = QString::fromStdString(box.text);
        const QStringList lines = text.split('\n');
        Add("box caption", QString::fromStdString(box.caption));
        // A box text that matches a catalog pattern whole is checked whole. Otherwise only its
        // first line must be in the catalog, and the remaining lines are checked only for Chinese
        // characters.
        Add("box", InCatalog(text) ? text : lines.front());
        for (const QString& line : lines) {
            if (HasChinese(line)) {
                untranslated_.push_back("box line: " + line.toStdString());
            }
        }
    }

    const std::vector<std::string>& Untranslated() const { return untranslated_; }
    int Count() const { return count_; }

  private:
    bool InCatalog(const QString& text) const {
        // Each text is matched against every catalog pattern in turn, until one matches.
        return std::any_of(catalog_.begin(), catalog_.end(), [&](const QRegularExpression& each) {
            return each.match(text).hasMatch();
        });
    }

    void AddOne(const QObject& object) {
        // Unnamed objects are reported under their class name, so every report still says where
        // the text was seen.
        const QString name = object.objectName().isEmpty()
                                 ? QString(object.metaObject()->className())
                                 : object.objectName();
        // The languages are named in themselves, Chinese too.
        if (name == "Chinese1" || name == "English1") {
            return;
        }
        if (const auto* widget = qobject_cast<const QWidget*>(&object)) {
            // Only top-level widgets contribute a title, while every widget contributes its
            // tooltip; an empty tooltip is counted but never reported.
            if (widget->isWindow()) {
                Add(name + " title", widget->windowTitle());
            }
            Add(name + " tooltip", widget->toolTip());
        }
        // The chain takes the first cast that succeeds, so each object adds one kind of text
        // besides its title and tooltip. A list adds its current text and each item, a table adds
        // each header and then that column's cells with missing cells as empty, and a menu adds
        // its title.
        if (const auto* label = qobject_cast<const QLabel*>(&object)) {
            Add(name, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&object)) {
            Add(name, button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&object)) {
            Add(name, group->title());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&object)) {
            Add(name, edit->text());
        } else if (const auto* list = qobject_cast<const QComboBox*>(&object)) {
            Add(name, list->currentText());
            for (int index = 0; index < list->count(); ++index) {
                Add(name + " item", list->itemText(index));
            }
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&object)) {
            for (int index = 0; index < tabs->count(); ++index) {
                Add(name + " tab", tabs->tabText(index));
            }
        } else if (const auto* rows = qobject_cast<const QTableWidget*>(&object)) {
            for (int column = 0; column < rows->columnCount(); ++column) {
                Add(name + " column", rows->horizontalHeaderItem(column)->text());
                for (int row = 0; row < rows->rowCount(); ++row) {
                    const QTableWidgetItem* cell = rows->item(row, column);
                    Add(name + " cell", cell != nullptr ? cell->text() : QString());
                }
            }
        } else if (const auto* menu = qobject_cast<const QMenu*>(&object)) {
            Add(name, menu->title());
        } else if (const auto* item = qobject_cast<const QAction*>(&object)) {
            Add(name, item->text());
        }
    }

    // The catalog file is read once for each ShownTexts, when it is constructed.
    std::vector<QRegularExpression> catalog_ = CatalogPatterns();
    std::vector<std::string> untranslated_;
    int count_ = 0;
};

// A device's image with a standard and an extended filter, and a stated count beyond its slots.
protocol::ParameterImage ImageWithFilters(uint8_t count) {
    protocol::ParameterImage image = DefaultImage();
    image.Set(protocol::field::FilterEnable, 1);
    // All 16 filter slots are filled on port 1, with the frame type alternating between 0 and 1
    // and start equal to end at 0x100 plus the slot index. Only the stated count differs between
    // calls.
    for (uint8_t i = 0; i < 16; ++i) {
        image.Set(protocol::field::FilterPort[i], 1);
        image.Set(protocol::field::FilterFrameType[i], i % 2);
        image.Set(protocol::field::FilterStartID[i], 0x100u + i);
        image.Set(protocol::field::FilterEndID[i], 0x100u + i);
    }
    image.Set(protocol::field::FilterCount, count);
    return image;
}

class EnglishWindowTest : public FormFixture {
  protected:
    // Every box the window can show without a port, each by the way a user gets it.
    void ShowEveryBox() {
        // The click handlers are called directly with no sender, with no port open, so reading and
        // writing each end in their failure box.
        Form().ButtonReadParameterClick(nullptr);
        Form().ButtonWriteParameterClick(nullptr);
        // A count of 17 before pressing Add, then a count of 1 before adding the reversed range 20
        // to 10, lead Add into two different refusals.
        Form().LoadImageToForm(ImageWithFilters(17));
        Click(Form().findChild<QPushButton*>("ButtonTorvane8FilterIDAdd"));
        Form().LoadImageToForm(ImageWithFilters(1));
        Type(Control<QLineEdit>(Form(), "EditTorvane8StartID"), "20");
        Type(Control<QLineEdit>(Form(), "EditTorvane8EndID"), "10");
        Click(Control<QPushButton>(Form(), "ButtonTorvane8FilterIDAdd"));
        const std::string refused = files_.File("refused.json");
        // This file is given to Open, and the box it leads to is collected with the others.
        WriteFile(refused, R"({"format": "veltrix-settings", "version": 1, "serial": 9600})");
        chosen_.Choose(refused);
        Form().OpenSettings1->trigger();
        // The save target lies under missing/, so this save is meant to fail and show its box.
        chosen_.Choose(files_.File("missing/none.json"));
        Form().SaveSettings1->trigger();
        Form().Documents1->trigger();
    }

    // The directory that holds the files this fixture writes.
    FilesDirectory files_;
};

TEST_F(EnglishWindowTest, EveryTextOfTheWindowItsDialogsAndItsBoxesIsEnglishOfTheCatalog) {
    // The English translation stays loaded only for this scope.
    const EnglishShown english;
    ShowPage(4);
    ShowEveryBox();
    Form().Compare1->trigger();
    // The compare dialog can be opened without a read; the assertion ensures it exists before
    // texts are collected.
    ASSERT_NE(Form().CompareBox, nullptr);

    ShownTexts texts;
    for (const QWidget* form : {static_cast<QWidget*>(&Form()), static_cast<QWidget*>(&About())}) {
        texts.AddEverything(*form);
    }
    for (const MessageBoxContent& box : boxes_.Shown()) {
        texts.AddBox(box);
    }
    // The lower bounds make sure the check really saw the boxes and a large number of texts, so an
    // empty collection cannot pass.
    EXPECT_GE(boxes_.Shown().size(), 7u);
    EXPECT_GT(texts.Count(), 300);
    EXPECT_EQ(texts.Untranslated(), std::vector<std::string>{});

    // A window made while English is loaded says the same as one that was switched to it.
    StartedForms fresh;
    ShownTexts freshTexts;
    freshTexts.AddEverything(fresh.Form());
    EXPECT_EQ(freshTexts.Untranslated(), std::vector<std::string>{});
}

// The production line box before, while and after a line runs, its tiles in every state and
// with every reason of a failure, and its refusals.
TEST_F(EnglishWindowTest, TheProductionLineBoxIsEnglishOfTheCatalogInEveryState) {
    using station::SlotState;
    const EnglishShown english;
    const ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
    ShownTexts texts;
    Form().ProductionLine1->trigger();
    ASSERT_NE(Form().ProductionLineBox, nullptr);
    TProductionLineBox& box = *Form().ProductionLineBox;
    texts.AddEverything(box);

    const std::string file = files_.File("line.json");
    // The line's settings file is written without a device identity.
    WriteFile(file, settings::WriteSettingsFile(WantedSettings(), std::nullopt));
    chosen_.Choose(file);
    Click(box.ButtonChooseFile);
    // Unticking every slot and pressing Start records the box's state when there is nothing to
    // run.
    for (QCheckBox* slot : box.CheckBoxSlots) {
        slot->setChecked(false);
    }
    Click(box.ButtonStart);
    texts.AddEverything(box);
    box.CheckBoxSlots[0]->setChecked(true);
    {
        // While this lock on slot 0's entry is held, Start meets a slot taken by another station,
        // which leads to the single box checked at the end. The lock is released when the scope
        // closes, so the next Start runs.
        const auto other = station::SlotLocks::Take({station::EntryOf({0, "", "COM0"})},
                                                    *station::LockDirectory());
        Click(box.ButtonStart);
    }
    Click(box.ButtonStart);
    ASSERT_TRUE(box.Running());
    window::SlotTile& tile = *box.Tiles.at(0);
    const auto identity = settings::LoadIdentity(DefaultImage());
    // Every integer from 0 up to Failed is cast to a state, so each state through Failed is shown
    // on the tile.
    for (int state = 0; state <= static_cast<int>(SlotState::Failed); ++state) {
        tile.Show({0, static_cast<SlotState>(state), 1, identity});
        texts.AddEverything(box);
    }
    // Likewise, each failure reason up to RemovedDuringWrite is shown on a failed tile.
    for (int failure = 0; failure <= static_cast<int>(station::Failure::RemovedDuringWrite);
         ++failure) {
        tile.Show({0, SlotState::Failed, 1, identity, static_cast<station::Failure>(failure)});
        texts.AddEverything(box);
    }
    // Texts are gathered while stopping and again once the line has stopped, after waiting up to
    // ten seconds.
    Click(box.ButtonStop);
    texts.AddEverything(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.Running(); }, 10000));
    texts.AddEverything(box);
    ASSERT_EQ(boxes_.Shown().size(), 1u) << "the slot held by another station";
    texts.AddBox(boxes_.Shown()[0]);
    EXPECT_EQ(texts.Untranslated(), std::vector<std::string>{});
}

TEST_F(EnglishWindowTest, TheMakersMisspellingsArePlainEnglishAndTheSourceTextsComeBack) {
    // The helper clears earlier boxes, presses Read with no port, and returns the first box; at()
    // throws if no box was shown.
    const auto waringBox = [&] {
        boxes_.Forget();
        Form().ButtonReadParameterClick(nullptr);
        return boxes_.Shown().at(0);
    };
    {
        const EnglishShown english;
        EXPECT_EQ(waringBox(), Warning("Reading device parameters failed!", "Warning"));
        EXPECT_EQ(Form().windowTitle(), "Veltrix Config");
        EXPECT_EQ(Form().ButtonOpenRS232->text(), "Open Port");
        EXPECT_EQ(Form().ComboBoxCommIndex->currentText(), "No RS232 port found!");
        EXPECT_EQ(About().ProductName->text(), "VeltrixConfig V1.0 for the following product:");
        EXPECT_EQ(LabelOf(Control<QComboBox>(Form(), "ComboBoxUARTBuadrateIndex")), "Baudrate:");
        EXPECT_EQ(Control<QComboBox>(Form(), "ComboBoxSwtichRoute")->itemText(0), "Both ways");
        EXPECT_EQ(Form().File1->title(), "&File");
        EXPECT_EQ(Form().Help1->title(), "&Help");
    }
    // Once the English scope ends, the texts shown are the source texts exactly as the window
    // holds them, including their captions and spacing.
    EXPECT_EQ(waringBox(), Warning("Read device parameter fail!", "Waring"));
    EXPECT_EQ(Form().windowTitle(), "Veltrix 配置工具");
    EXPECT_EQ(Form().ButtonOpenRS232->text(), "打开串口");
    EXPECT_EQ(Form().ComboBoxCommIndex->currentText(), "No RS232 port find !");
    EXPECT_EQ(About().ProductName->text(), "VeltrixConifg V1.0  for the following product:");
    EXPECT_EQ(LabelOf(Control<QComboBox>(Form(), "ComboBoxUARTBuadrateIndex")), "波特率：  ");
    // The menu titles carry the & access-key mark only in English.
    EXPECT_EQ(Form().File1->title(), "File");
    EXPECT_EQ(Form().Help1->title(), "About");
}

// The About box grows its labels with their texts, so no English text is cut.
TEST_F(EnglishWindowTest, AboutBoxLabelsFitTheirEnglishTexts) {
    const EnglishShown english;
    for (const QLabel* label : {About().ProductName, About().Version, About().Label3}) {
        // Each label must be at least as wide as its size hint, and its right edge must stay
        // inside the panel's contents.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_LE(label->geometry().right(), About().Panel1->contentsRect().right());
    }
}

TEST_F(EnglishWindowTest, TheLanguageMenuOffersTheThreeChoicesOneCheckedAndRemembersTheChoice) {
    std::vector<QString> items;
    // The menu must hold exactly these three checkable items, in this order, with System ticked at
    // start.
    for (const QAction* item : Form().Language1->actions()) {
        items.push_back(item->text());
        EXPECT_TRUE(item->isCheckable());
    }
    EXPECT_EQ(Form().Language1->title(), "Language");
    EXPECT_EQ(items, (std::vector<QString>{"System", "中文", "English"}));
    EXPECT_TRUE(Form().SystemLanguage1->isChecked());

    Form().English1->trigger();
    // The language change arrives as a posted event; delivering it now makes the retranslated
    // texts visible to the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(Form().ButtonReadParameter->text(), "Read Device");
    EXPECT_TRUE(Form().English1->isChecked());
    EXPECT_FALSE(Form().SystemLanguage1->isChecked());
    EXPECT_EQ(window::RememberedLanguageChoice(), LanguageChoice::English);
    // The choice is stored in QSettings under window/language as "en".
    EXPECT_EQ(QSettings("veltrix", "veltrix-config").value("window/language"), "en");

    Form().Chinese1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(Form().ButtonReadParameter->text(), "读取参数");
    EXPECT_EQ(window::RememberedLanguageChoice(), LanguageChoice::Chinese);
    EXPECT_EQ(window::CurrentLanguageChoice(), LanguageChoice::Chinese);

    // The next window checks the choice loaded.
    StartedForms next;
    // A new window reads the stored choice and ticks Chinese.
    EXPECT_TRUE(next.Form().Chinese1->isChecked());
    // Going back to System and loading no translations leaves the stored choice and the texts as
    // they were when this test started.
    Form().SystemLanguage1->trigger();
    ShowTranslations({});
    EXPECT_EQ(window::RememberedLanguageChoice(), LanguageChoice::System);
}

TEST(LanguageChoiceTest, TheDesktopsFirstLanguageDecidesAndAChoiceOverridesIt) {
    // In each case a choice and the desktop's list of languages give the expected translations:
    // whether English is used, and which Qt locale is loaded.
    const struct {
        LanguageChoice choice;
        QStringList desktop;
        Translations expected;
    } cases[] = {
        {LanguageChoice::System, {"zh-CN", "en-US"}, {false, "zh_CN"}},
        {LanguageChoice::System, {"zh-Hant-TW"}, {false, "zh_TW"}},
        {LanguageChoice::System, {"C"}, {}},
        {LanguageChoice::System, {"POSIX"}, {}},
        {LanguageChoice::System, {}, {}},
        {LanguageChoice::System, {"en-GB", "zh-CN"}, {true, ""}},
        {LanguageChoice::System, {"de-DE"}, {true, ""}},
        {LanguageChoice::English, {"zh-CN"}, {true, ""}},
        {LanguageChoice::Chinese, {"en-US"}, {false, "zh_CN"}},
        {LanguageChoice::Chinese, {"en-US", "zh-TW"}, {false, "zh_TW"}},
        {LanguageChoice::Chinese, {"C"}, {false, "zh_CN"}},
    };
    for (const auto& each : cases) {
        const Translations got = window::TranslationsFor(each.choice, each.desktop);
        EXPECT_EQ(got, each.expected) << each.desktop.join(",").toStdString() << " -> "
                                      << got.english << " " << got.qtLocale.toStdString();
    }
    // The short names are what is stored as the remembered choice; an unknown name gives nullopt.
    EXPECT_EQ(window::LanguageNamed("en"), LanguageChoice::English);
    EXPECT_EQ(window::LanguageNamed("zh"), LanguageChoice::Chinese);
    EXPECT_EQ(window::LanguageNamed("de"), std::nullopt);
}

TEST_F(EnglishWindowTest, MenusHaveAccessKeysInEnglishAndF1OpensTheHelpMenu) {
    const EnglishShown english;
    for (const QMenu* menu : {Form().File1, Form().Window1, Form().Language1, Form().Help1}) {
        // A title beginning with & gives the menu an access key.
        EXPECT_TRUE(menu->title().startsWith('&')) << menu->title().toStdString();
    }
    ShowPage(1);
    Form().activateWindow();
    // The key press reaches the window only once it is active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QTest::keyClick(&Form(), Qt::Key_F1);
    EXPECT_TRUE(Form().Help1->isVisible());
    // The menu is hidden so it does not stay open after the test.
    Form().Help1->hide();
}

}  // namespace
}  // namespace veltrix::test
