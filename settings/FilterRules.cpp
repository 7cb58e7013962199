/*
 * Decides whether a filter range may join a list: room first, then order after masking to the
 * candidate's frame type, then duplicates.
 */
#include "settings/FilterRules.h"

#include <algorithm>

#include "protocol/ParameterImage.h"
#include "settings/ImageMapping.h"

namespace veltrix::settings {

namespace {

bool ShowAlike(const FilterEntry& a, const FilterEntry& b) {
    // Every frame type other than Standard counts as one kind here, so ranges that differ only in
    // such a type are duplicates.
    const bool aStandard = a.frameType == FrameType::Standard;
    const bool bStandard = b.frameType == FrameType::Standard;
    return a.port == b.port && aStandard == bStandard && a.first == b.first && a.last == b.last;
}

}  // namespace

FilterAddition AddFilter(std::vector<FilterEntry>& filters, FilterEntry candidate) {
    if (filters.size() >= protocol::FILTER_SLOTS) {
        return FilterAddition::Full;
    }
    const uint32_t mask = IdentifierMask(candidate.frameType);
    // Masking comes before the order check, so a standard range from 0x900 to 0x1FF becomes 0x100
    // to 0x1FF and is accepted.
    candidate.first &= mask;
    candidate.last &= mask;
    if (candidate.first > candidate.last) {
        return FilterAddition::Reversed;
    }
    if (std::any_of(filters.begin(), filters.end(),
                    [&](const FilterEntry& entry) { return ShowAlike(entry, candidate); })) {
        return FilterAddition::Duplicate;
    }
    filters.push_back(candidate);
    return FilterAddition::Added;
}

}  // namespace veltrix::settings
