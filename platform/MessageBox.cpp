/*
 * Routes every message box through one function-local sink that starts as a Qt box and can be
 * swapped by tests; WarningBox and InformationBox only fill in the icon. The Qt sink writes
 * caption and text to standard error when no QApplication is running.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <iostream>
#include <utility>

namespace platform {

namespace {

// Without an application object no window can be shown; the message still reaches someone.
void WriteToStandardError(const MessageBoxContent& box) {
    std::cerr << box.caption << ": " << box.text << std::endl;
}

void ShowQtMessageBox(const MessageBoxContent& box) {
    // qobject_cast of a null instance is null, so having no application object at all also falls
    // back to standard error.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        WriteToStandardError(box);
        return;
    }
    // Error maps to Critical; any icon other than Warning or Error shows as Information.
    const QMessageBox::Icon icon = box.icon == MessageBoxIcon::Warning ? QMessageBox::Warning
                                   : box.icon == MessageBoxIcon::Error ? QMessageBox::Critical
                                                                       : QMessageBox::Information;
    QMessageBox message(icon, QString::fromStdString(box.caption), QString::fromStdString(box.text),
                        QMessageBox::Ok);
    message.exec();
}

MessageBoxSink& CurrentSink() {
    static MessageBoxSink sink = ShowQtMessageBox;
    return sink;
}

}  // namespace

void ShowMessageBox(const MessageBoxContent& box) {
    CurrentSink()(box);
}

void WarningBox(const std::string& text, const std::string& caption) {
    ShowMessageBox({MessageBoxIcon::Warning, text, caption});
}

void InformationBox(const std::string& text, const std::string& caption) {
    ShowMessageBox({MessageBoxIcon::Information, text, caption});
}

MessageBoxSink ReplaceMessageBoxSink(MessageBoxSink sink) {
    // An empty sink restores the Qt box, and the previous sink is returned so a test can put it
    // back.
    return std::exchange(CurrentSink(), sink ? std::move(sink) : ShowQtMessageBox);
}

}  // namespace platform
