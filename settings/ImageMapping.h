// The device's settings to and from its parameter image.
#pragma once

#include <cstddef>
#include <vector>

#include "protocol/ParameterImage.h"
#include "settings/Settings.h"

namespace veltrix::settings {

// The settings an image holds. Takes any image and never throws: bytes beyond their lists are kept
// as they are, and of a filter count beyond the slots only the FILTER_SLOTS entries the image has
// room for are taken. The pair of bit-rate settings that the image does not use keeps what
// `unused` holds.
Settings LoadSettings(const protocol::ParameterImage& image, const Settings& unused = {});

// The filter entries the image states, which may be more than it has room for.
size_t StatedFilterCount(const protocol::ParameterImage& image);

// A fresh image of the settings, as the device is to store them: the settings fields; the
// identifier masked to its frame type; the direction bytes from the route; the fixed bytes; the
// bit-rate pair in use, the other pair zero; the filter section with its unused slots zero. The
// checksum and the device information stay zero. More than FILTER_SLOTS filters throw
// std::out_of_range.
protocol::ParameterImage BuildImage(const Settings& settings);

// The offsets from 15 on whose bytes no setting carries as the image holds them: what a fresh
// image of the image's settings would change (reserved bytes that are not zero, a tick byte other
// than 1, direction or fixed bytes that do not match, the unused pair of rates, filter slots
// beyond the count or a count beyond the slots, an identifier beyond its frame type). Empty for
// every image this tool builds.
std::vector<size_t> BytesNotCarried(const protocol::ParameterImage& image);

// The identifier width of a frame type: 11 bits for a standard frame, 29 for any other value.
uint32_t IdentifierMask(FrameType frameType);

}  // namespace veltrix::settings
