// Answers the program's file dialogs from a list instead of showing them, while it lives, and
// records what each dialog asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/FileDialog.h"

namespace veltrix::test {

class ChosenFiles {
  public:
    ChosenFiles();
    ~ChosenFiles();
    ChosenFiles(const ChosenFiles&) = delete;
    ChosenFiles& operator=(const ChosenFiles&) = delete;

    // The answer to the next dialog; an empty path cancels it, as does a dialog without answer.
    void Choose(const std::string& path) { answers_.push_back(path); }
    const std::vector<platform::FileDialogRequest>& Asked() const { return asked_; }

  private:
    std::deque<std::string> answers_;
    std::vector<platform::FileDialogRequest> asked_;
    platform::FileChooser previous_;
};

}  // namespace veltrix::test
