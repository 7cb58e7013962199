// Shows the program's modal dialogs without their modal loop while it lives: each is shown and
// the call returns at once, so that a test can look at it, work it and close it.
#pragma once

#include <vector>

#include "platform/ModalDialog.h"

namespace veltrix::test {

class ShownDialogs {
  public:
    ShownDialogs();
    ~ShownDialogs();
    ShownDialogs(const ShownDialogs&) = delete;
    ShownDialogs& operator=(const ShownDialogs&) = delete;

    // Every dialog shown, oldest first, once for each time.
    const std::vector<QDialog*>& Shown() const { return shown_; }

  private:
    std::vector<QDialog*> shown_;
    platform::DialogShower previous_;
};

}  // namespace veltrix::test
