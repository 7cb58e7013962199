/*
 * Builds the main window, starts every setting control at a new device's values, creates the
 * transaction view over the channel layer, connects the handlers and then runs the creation
 * handler. On a language change the kept texts are shown again and the port list's tooltips are
 * rebuilt separately. Buttons, the timer and menu actions reach their handlers through
 * platform::ConnectHandler; the three language items share one handler that tells them apart by
 * sender. The port is closed if still open when the window is destroyed.
 */
#include "window/UnitCANConfig.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/HandlerConnection.h"
#include "platform/MessageBox.h"
#include "window/ControlValues.h"
#include "window/FormStyle.h"
#include "window/FormTransactionView.h"
#include "window/Language.h"
#include "window/PortToolTip.h"
#include "window/ShownTexts.h"
#include "window/Texts.h"
#include "window/UnitAbout.h"
#include "window/pages/BasicInfoPage.h"
#include "window/pages/CanPage.h"
#include "window/pages/ConversionPage.h"
#include "window/pages/FilterPage.h"
#include "window/pages/SerialPage.h"

// Set by RunApplication while the main window exists; null before start-up and after the message
// loop has ended.
TFormCANConfig* FormCANConfig = nullptr;

namespace {

// The tab of PageControlVerdane4 that FormCreate selects at start.
constexpr int CONVERSION_PAGE = 1;

}  // namespace

TFormCANConfig::TFormCANConfig(veltrix::protocol::ChannelLayer& layer)
    : QMainWindow(nullptr, Qt::Window | window::CLOSE_BOX_ONLY), layer_(layer) {
    setObjectName("FormCANConfig");
    // BuildFrame runs first: every call after it works on the controls and pages it creates.
    BuildFrame();
    // Every setting starts at the value of a new device's settings.
    window::ShowSettings(settingControls_, veltrix::settings::AllOf({}),
                         window::SettingsShown::All);
    transactionView_ = std::make_unique<window::FormTransactionView>(*this, layer_);
    ConnectHandlers();
    // A failing creation handler is reported; the window is still created and shown.
    platform::RunHandler([this] { FormCreate(this); });
}

TFormCANConfig::~TFormCANConfig() {
    // Closes the port if still open, so it is released when the window is destroyed.
    ClosePortIfOpen();
}

// Lists the ports, applies the filter enable, selects the conversion page and refills the filter
// page's port list, then applies the mode rule once as if the mode had changed, so the conversion
// page's controls match the starting mode before any user change.
void TFormCANConfig::FormCreate(QObject* /*Sender*/) {
    ListOpenablePorts();
    filterPage_->FilterEnableApply();
    PageControlVerdane4->setCurrentIndex(CONVERSION_PAGE);
    filterPage_->RefillPortList();
    ComboBoxSwitchModeChange(nullptr);
}

void TFormCANConfig::AboutCANConfig1Click(QObject* /*Sender*/) {
    AboutBox->ShowModal();
}

void TFormCANConfig::LanguageItemClick(QObject* Sender) {
    // Each language item paired with its choice; the sender is matched against them, and a sender
    // matching none changes nothing.
    const std::pair<QAction*, window::LanguageChoice> items[] = {
        {SystemLanguage1, window::LanguageChoice::System},
        {Chinese1, window::LanguageChoice::Chinese},
        {English1, window::LanguageChoice::English},
    };
    for (const auto& [item, choice] : items) {
        if (item == Sender) {
            // The choice is loaded now and remembered, which is what RunApplication falls back on
            // when no language is given for a run.
            window::ChooseLanguage(choice);
            window::RememberLanguageChoice(choice);
        }
    }
}

void TFormCANConfig::Documents1Click(QObject* /*Sender*/) {
    // Both the text and the caption are translated at click time, in the language loaded then.
    platform::InformationBox(window::texts::DocumentsText(),
                             window::TranslatedUtf8(window::texts::DOCUMENTS_CAPTION));
}

void TFormCANConfig::ComboBoxSwitchModeChange(QObject* /*Sender*/) {
    // The sender is not used, which lets FormCreate call this with nullptr.
    conversionPage_->ApplyModeRule();
}

void TFormCANConfig::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Centred after the base class's handling, on every show.
    window::CentreOnScreen(*this);
}

void TFormCANConfig::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        window::RetranslateTexts(*this);
        // The port tooltips are built again after the kept texts, in the language loaded now.
        window::ShowPortToolTips(*ComboBoxCommIndex);
    }
}

void TFormCANConfig::ConnectHandlers() {
    using platform::ConnectHandler;
    ConnectHandler(ButtonOpenRS232, &QPushButton::clicked, this,
                   &TFormCANConfig::ButtonOpenRS232Click);
    ConnectHandler(ButtonRescanRS232, &QPushButton::clicked, this,
                   &TFormCANConfig::ButtonRescanRS232Click);
    ConnectHandler(TimerPortWatch, &QTimer::timeout, this, &TFormCANConfig::TimerPortWatchTimer);
    ConnectHandler(ButtonReadParameter, &QPushButton::clicked, this,
                   &TFormCANConfig::ButtonReadParameterClick);
    ConnectHandler(ButtonWriteParameter, &QPushButton::clicked, this,
                   &TFormCANConfig::ButtonWriteParameterClick);
    ConnectHandler(OpenSettings1, &QAction::triggered, this, &TFormCANConfig::OpenSettings1Click);
    ConnectHandler(SaveSettings1, &QAction::triggered, this, &TFormCANConfig::SaveSettings1Click);
    ConnectHandler(Compare1, &QAction::triggered, this, &TFormCANConfig::Compare1Click);
    ConnectHandler(RevertToDevice1, &QAction::triggered, this,
                   &TFormCANConfig::RevertToDevice1Click);
#ifdef VELTRIX_STATION
    // The Production Line item is connected only in builds where VELTRIX_STATION is defined.
    ConnectHandler(ProductionLine1, &QAction::triggered, this,
                   &TFormCANConfig::ProductionLine1Click);
#endif
    ConnectHandler(Exit1, &QAction::triggered, this, &TFormCANConfig::Exit1Click);
    ConnectHandler(AboutCANConfig1, &QAction::triggered, this,
                   &TFormCANConfig::AboutCANConfig1Click);
    ConnectHandler(Documents1, &QAction::triggered, this, &TFormCANConfig::Documents1Click);
    // All three language items share LanguageItemClick, which finds the choice from the sender.
    for (QAction* language : {SystemLanguage1, Chinese1, English1}) {
        ConnectHandler(language, &QAction::triggered, this, &TFormCANConfig::LanguageItemClick);
    }
    // The pages connect their own controls; the filter page's handler also follows the
    // conversion page's forwarding options.
    ConnectHandler(conversionPage_, &window::ConversionPage::ForwardingToggled, filterPage_,
                   &window::FilterPage::CheckBoxTorvane8FilterEnableClick);
}
