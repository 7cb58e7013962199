// The rules of adding a filter range to a list of them, without any user interface.
#pragma once

#include <vector>

#include "settings/Settings.h"

namespace veltrix::settings {

enum class FilterAddition {
    Added,      // appended at the end
    Full,       // the list already holds FILTER_SLOTS entries
    Reversed,   // the first identifier is above the last one, once both are masked
    Duplicate,  // an entry that shows the same already exists
};

// Masks both identifiers to the candidate's frame type, then appends it unless the list is full,
// the range is reversed, or an equal entry exists; entries count as equal when they show alike: the
// same port, both standard or both not, the same identifiers. `filters` changes only when the
// result is Added.
FilterAddition AddFilter(std::vector<FilterEntry>& filters, FilterEntry candidate);

}  // namespace veltrix::settings
