/*
 * The constructor installs a chooser that records each dialog request and answers it from the
 * front of the queue, or with an empty string when the queue is empty. It keeps the chooser it
 * replaced, and the destructor puts that chooser back.
 */
#include "tests/support/ChosenFiles.h"

#include <utility>

namespace veltrix::test {

ChosenFiles::ChosenFiles()
    : previous_(platform::ReplaceFileChooser([this](const platform::FileDialogRequest& request) {
          asked_.push_back(request);
          if (answers_.empty()) {
              return std::string();
          }
          std::string answer = answers_.front();
          answers_.pop_front();
          return answer;
      })) {}

ChosenFiles::~ChosenFiles() {
    platform::ReplaceFileChooser(std::move(previous_));
}

}  // namespace veltrix::test
