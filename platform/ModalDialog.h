// Modal dialogs of the window's own are shown through one replaceable function, as message boxes
// are, so tests look at a dialog without its modal loop.
#pragma once

#include <functional>

class QDialog;

namespace platform {

using DialogShower = std::function<void(QDialog&)>;

// Shows the dialog through the current shower; the real one returns once it is closed.
void ShowModal(QDialog& dialog);

// Installs `shower` and returns the one it replaces; an empty shower brings back the modal loop.
DialogShower ReplaceDialogShower(DialogShower shower);

}  // namespace platform
