/*
 * Shows a dialog modally through a replaceable shower that defaults to QDialog::exec, so tests can
 * stand in for the modal loop; an empty shower restores exec.
 */
#include "platform/ModalDialog.h"

#include <QDialog>

#include <utility>

namespace platform {

namespace {

void RunModalLoop(QDialog& dialog) {
    dialog.exec();
}

DialogShower& CurrentShower() {
    static DialogShower shower = RunModalLoop;
    return shower;
}

}  // namespace

void ShowModal(QDialog& dialog) {
    CurrentShower()(dialog);
}

DialogShower ReplaceDialogShower(DialogShower shower) {
    return std::exchange(CurrentShower(), shower ? std::move(shower) : RunModalLoop);
}

}  // namespace platform
