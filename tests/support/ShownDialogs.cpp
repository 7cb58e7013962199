/*
 * Installs a shower that records each dialog's address and shows it without a modal loop, keeping
 * the replaced shower to put back on destruction.
 */
#include "tests/support/ShownDialogs.h"

#include <QDialog>

#include <utility>

namespace veltrix::test {

ShownDialogs::ShownDialogs()
    : previous_(platform::ReplaceDialogShower([this](QDialog& dialog) {
          shown_.push_back(&dialog);
          dialog.show();
      })) {}

ShownDialogs::~ShownDialogs() {
    platform::ReplaceDialogShower(std::move(previous_));
}

}  // namespace veltrix::test
