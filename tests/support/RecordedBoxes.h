// Records the message boxes the program would show, instead of showing them, while it lives.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"

namespace platform {

// For GoogleTest's messages: the box as a reader knows it.
inline void PrintTo(const MessageBoxContent& box, std::ostream* out) {
    *out << (box.icon == MessageBoxIcon::Warning ? "warning"
             : box.icon == MessageBoxIcon::Error ? "error"
                                                 : "information")
         << " \"" << box.caption << "\": \"" << box.text << "\"";
}

}  // namespace platform

namespace veltrix::test {

using platform::MessageBoxContent;
using platform::MessageBoxIcon;

inline MessageBoxContent Warning(const std::string& text, const std::string& caption) {
    return {MessageBoxIcon::Warning, text, caption};
}

// The application's exception report of an error that left a handler.
inline MessageBoxContent ErrorReport(const std::string& message) {
    return {MessageBoxIcon::Error, message, platform::ApplicationTitle()};
}

class RecordedBoxes {
  public:
    RecordedBoxes();
    ~RecordedBoxes();
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    const std::vector<platform::MessageBoxContent>& Shown() const { return shown_; }
    void Forget() { shown_.clear(); }

  private:
    std::vector<platform::MessageBoxContent> shown_;
    platform::MessageBoxSink previous_;
};

}  // namespace veltrix::test
