/*
 * Builds the About dialog at a fixed size, with an OK button and a framed panel of three labels at
 * fixed positions, and runs it modally through ShowModal. The title, the button and the first two
 * labels go through ShowText, so a language change retranslates them; the web address is set as
 * plain text. After each retranslation the labels are sized to their text again, since a
 * translation can be wider or narrower. The box centres itself on the screen each time it is
 * shown.
 */
#include "window/UnitAbout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/HandlerConnection.h"
#include "window/ControlFactory.h"
#include "window/FormStyle.h"
#include "window/MakerAddress.h"
#include "window/ShownTexts.h"

// Set by RunApplication while the box exists; null before start-up and after the message loop has
// ended.
TAboutBox* AboutBox = nullptr;

namespace {

constexpr int CLIENT_WIDTH = 344;
constexpr int CLIENT_HEIGHT = 145;

QLabel* NewPanelLabel(QWidget* panel, const char* name, QPoint position) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->move(position);
    return label;
}

}  // namespace

TAboutBox::TAboutBox() : QDialog(nullptr, Qt::Dialog | window::CLOSE_BOX_ONLY) {
    setObjectName("AboutBox");
    window::ShowText(this, QT_TRANSLATE_NOOP("window", "About"));
    setFont(window::FormFont());
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);

    OKButton = window::NewButton("OKButton", QT_TRANSLATE_NOOP("window", "OK"));
    window::Place(OKButton, this, {135, 116, 75, 25});
    // As the default button, OK is pressed by Enter.
    OKButton->setDefault(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(9, 16, 328, 89);
    // Lowered outside, raised inside.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ProductName = NewPanelLabel(Panel1, "ProductName", {56, 16});
    window::ShowText(ProductName,
                     QT_TRANSLATE_NOOP("window", "VeltrixConifg V1.0  for the following product:"));
    Version = NewPanelLabel(Panel1, "Version", {120, 40});
    window::ShowText(Version, QT_TRANSLATE_NOOP("window", "Veltrix-7A"));
    Label3 = NewPanelLabel(Panel1, "Label3", {104, 64});
    Label3->setText(window::MAKER_WEB_ADDRESS);
    // Called after every text is set, since adjustSize sizes each label to the text it holds at
    // that moment.
    FitLabels();

    platform::ConnectHandler(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::ShowModal() {
    exec();
}

void TAboutBox::OKButtonClick(QObject* /*Sender*/) {
    // Closing the dialog ends the exec() that ShowModal runs, so ShowModal returns.
    close();
}

void TAboutBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The texts are shown again before the labels are resized, so each label fits its new
        // text.
        window::RetranslateTexts(*this);
        FitLabels();
    }
}

// Each label as wide as its text, so that none is cut.
void TAboutBox::FitLabels() {
    for (QLabel* label : {ProductName, Version, Label3}) {
        label->adjustSize();
    }
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    window::CentreOnScreen(*this);
}
