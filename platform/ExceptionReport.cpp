/*
 * Shows the exception being handled in an error box captioned with the application's name.
 */
#include "platform/ExceptionReport.h"

#include <QCoreApplication>

#include "platform/Exception.h"
#include "platform/MessageBox.h"

namespace platform {

std::string ApplicationTitle() {
    return QCoreApplication::applicationName().toStdString();
}

void ShowException(const std::exception& error) {
    ShowMessageBox({MessageBoxIcon::Error, error.what(), ApplicationTitle()});
}

// Rethrows the current exception to learn its type, so it must run inside a catch block. Anything
// not derived from std::exception is shown as an Exception with empty text.
void ReportCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(""));
    }
}

}  // namespace platform
