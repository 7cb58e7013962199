/*
 * Keeps the file chooser in a function-local static that starts as the Qt open or save dialog.
 * ChooseFile calls whatever is installed and ReplaceFileChooser swaps it.
 */
#include "platform/FileDialog.h"

#include <QApplication>
#include <QFileDialog>

#include <utility>

namespace platform {

namespace {

std::string ShowQtFileDialog(const FileDialogRequest& request) {
    const QString caption = QString::fromStdString(request.caption);
    const QString folder = QString::fromStdString(request.folder);
    const QString filter = QString::fromStdString(request.filter);
    // The dialog is parented to the active window, which may be null; a cancelled dialog gives an
    // empty QString and so an empty path.
    const QString chosen =
        request.kind == FileDialogKind::Open
            ? QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter)
            : QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
    return chosen.toStdString();
}

FileChooser& CurrentChooser() {
    static FileChooser chooser = ShowQtFileDialog;
    return chooser;
}

}  // namespace

std::string ChooseFile(const FileDialogRequest& request) {
    return CurrentChooser()(request);
}

FileChooser ReplaceFileChooser(FileChooser chooser) {
    // An empty chooser puts the Qt dialog back, and the previous one is returned so a test can
    // restore it.
    return std::exchange(CurrentChooser(), chooser ? std::move(chooser) : ShowQtFileDialog);
}

}  // namespace platform
