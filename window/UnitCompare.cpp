/*
 * Builds the comparison box and fills its report. CompareWithDevice stores the window's settings
 * in shown_, then either says that nothing has been read or loads the device image's settings and
 * compares them. ButtonCompareFileClick compares a chosen file with the shown_ that the last
 * CompareWithDevice stored. Both comparisons go through ShowDifferences, which renames the middle
 * column, clears the rows and adds one row per difference. compared_ keeps the full text of what
 * is compared, and ShowCompared shortens it to the box's width each time it is set and on every
 * resize.
 */
#include "window/UnitCompare.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/HandlerConnection.h"
#include "platform/ModalDialog.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsDiff.h"
#include "window/ControlFactory.h"
#include "window/FormStyle.h"
#include "window/ReportListView.h"
#include "window/SettingsFiles.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "wording/SettingTexts.h"

namespace {

namespace texts = window::texts;

constexpr int CLIENT_WIDTH = 520;
constexpr int CLIENT_HEIGHT = 320;
constexpr int MARGIN = 9;
constexpr int OTHER_COLUMN = 1;

QLabel* NewLabel(const char* name) {
    auto* label = new QLabel();
    label->setObjectName(name);
    return label;
}

}  // namespace

TCompareBox::TCompareBox(QWidget* owner, window::SettingsFiles& files)
    : QDialog(owner, Qt::Dialog | window::CLOSE_BOX_ONLY), files_(files) {
    setObjectName("CompareBox");
    window::ShowText(this, texts::COMPARE_CAPTION);
    setFont(window::FormFont());
    // Larger for long values; never smaller than its columns.
    resize(CLIENT_WIDTH, CLIENT_HEIGHT);
    setMinimumSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    setSizeGripEnabled(true);

    // Column widths add up to 490 (230 + 130 + 130), which fits inside the 502 left by a 520-wide
    // box less two 9-pixel margins.
    LabelCompared = NewLabel("LabelCompared");
    ListViewDifferences = new window::ReportListView(
        "ListViewDifferences", {{texts::SETTING_COLUMN, 230, Qt::AlignLeft | Qt::AlignVCenter},
                                {texts::DEVICE_COLUMN, 130, Qt::AlignCenter},
                                {texts::WINDOW_COLUMN, 130, Qt::AlignCenter}});
    // A report to read: no cell is ever picked.
    ListViewDifferences->setFocusPolicy(Qt::NoFocus);
    ListViewDifferences->setSelectionMode(QAbstractItemView::NoSelection);
    // The setting's name takes what the values leave, so the rows fit the width at any size,
    // with or without a vertical scroll bar.
    ListViewDifferences->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Shown only when a comparison gives no rows; the no-device case hides it instead, so it never
    // claims a match with nothing read.
    LabelNoDifferences = NewLabel("LabelNoDifferences");
    window::ShowText(LabelNoDifferences, texts::NO_DIFFERENCES);
    ButtonCompareFile = window::NewButton("ButtonCompareFile", texts::COMPARE_FILE_BUTTON);
    ButtonCompareFile->setFixedSize(130, 25);
    OKButton = window::NewButton("OKButton", QT_TRANSLATE_NOOP("window", "OK"));
    OKButton->setFixedSize(75, 25);
    OKButton->setDefault(true);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(LabelNoDifferences);
    buttons->addStretch();
    buttons->addWidget(ButtonCompareFile);
    buttons->addWidget(OKButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    column->addWidget(LabelCompared);
    column->addWidget(ListViewDifferences);
    column->addLayout(buttons);

    platform::ConnectHandler(ButtonCompareFile, &QPushButton::clicked, this,
                             &TCompareBox::ButtonCompareFileClick);
    platform::ConnectHandler(OKButton, &QPushButton::clicked, this, &TCompareBox::OKButtonClick);
}

void TCompareBox::CompareWithDevice(const veltrix::settings::Settings& shown,
                                    const std::optional<window::DeviceRead>& device) {
    // Stored before the no-device check, so a later file comparison still has the window's
    // settings even when no image was read.
    shown_ = shown;
    if (!device) {
        compared_ = window::Translated(texts::NOTHING_READ_TO_COMPARE);
        ShowCompared();
        ListViewDifferences->setRowCount(0);
        LabelNoDifferences->hide();
        return;
    }
    // The device image becomes named settings for every setting, and the caption names the channel
    // and the serial number read from that same image.
    ShowDifferences(texts::ComparedWithDevice(device->channel,
                                              veltrix::settings::SerialNumberText(
                                                  veltrix::settings::LoadIdentity(device->image))),
                    texts::DEVICE_COLUMN,
                    veltrix::settings::AllOf(veltrix::settings::LoadSettings(device->image)));
}

void TCompareBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        window::RetranslateTexts(*this);
    }
}

void TCompareBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Elides again from the full compared_, so widening the box brings back text that an earlier,
    // narrower size cut off.
    ShowCompared();
}

// A long path keeps its start and its file name.
void TCompareBox::ShowCompared() {
    // The usable width is the contents width less both margins: in a 520-wide box, 18 pixels fewer
    // are left for the text.
    LabelCompared->setText(LabelCompared->fontMetrics().elidedText(
        compared_, Qt::ElideMiddle, contentsRect().width() - 2 * MARGIN));
}

void TCompareBox::ShowModal() {
    platform::ShowModal(*this);
}

void TCompareBox::ButtonCompareFileClick(QObject* /*Sender*/) {
    // Open gives nothing when no file is chosen or read; the report then stays as it was.
    if (const auto file = files_.Open(texts::COMPARE_FILE_CAPTION)) {
        ShowDifferences(texts::ComparedWithFile(file->path), texts::FILE_COLUMN, file->settings);
    }
}

void TCompareBox::OKButtonClick(QObject* /*Sender*/) {
    close();
}

void TCompareBox::ShowDifferences(const std::string& compared, const char* otherColumn,
                                  const veltrix::settings::NamedSettings& other) {
    compared_ = QString::fromStdString(compared);
    ShowCompared();
    // The same list serves the device and a file, so the middle column's header is set for each
    // comparison.
    window::ShowCellText(ListViewDifferences->horizontalHeaderItem(OTHER_COLUMN), otherColumn);
    ListViewDifferences->setRowCount(0);
    // A file that names only some settings is compared where it names them.
    const auto differences =
        veltrix::settings::Compare(other, veltrix::settings::AllOf(shown_)).differences;
    for (const veltrix::settings::SettingDifference& difference : differences) {
        ListViewDifferences->AddRow(
            {QString::fromStdString(difference.key),
             QString::fromStdString(veltrix::wording::ValueText(difference.before)),
             QString::fromStdString(veltrix::wording::ValueText(difference.after))});
    }
    LabelNoDifferences->setVisible(differences.empty());
}
