/*
 * Installs a sink that appends each box to shown_, keeping the replaced sink to put back on
 * destruction.
 */
#include "tests/support/RecordedBoxes.h"

#include <utility>

namespace veltrix::test {

RecordedBoxes::RecordedBoxes()
    : previous_(platform::ReplaceMessageBoxSink(
          [this](const platform::MessageBoxContent& box) { shown_.push_back(box); })) {}

RecordedBoxes::~RecordedBoxes() {
    platform::ReplaceMessageBoxSink(std::move(previous_));
}

}  // namespace veltrix::test
