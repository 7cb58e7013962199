/*
 * Moves the device's settings between its parameter image and a Settings value. Each direction
 * runs the settings table through one visitor, Loader or Builder, and then handles the filter
 * section. The build also sets the bytes no row carries: the masked identifier, the route
 * directions and the fixed bytes. Rows for which InUse is false against the settings are skipped.
 * BytesNotCarried runs a load and then a build to find what that round trip loses.
 */
#include "settings/ImageMapping.h"

#include <algorithm>

#include "protocol/Transactions.h"
#include "settings/SettingsTable.h"

namespace veltrix::settings {

namespace {

using namespace protocol;

constexpr uint32_t STANDARD_ID_MASK = 0x7FF;
constexpr uint32_t EXTENDED_ID_MASK = 0x1FFFFFFF;

// Moves each table row between the image and the settings, in one direction.
struct Loader {
    const ParameterImage& image;
    Settings& settings;

    template <typename E>
    void operator()(const ListSetting<E>& list) const {
        // InUse is checked against the settings being filled, so customBitTiming must already hold
        // the image's choice before ForEachSetting runs.
        if (InUse(list.use, settings)) {
            settings.*list.member = static_cast<E>(image.Get(list.field));
        }
    }
    void operator()(const TickSetting& tick) const {
        // A tick is true for any nonzero byte, so a byte of 2 loads as true and builds back as 1.
        settings.*tick.member = image.Get(tick.field) != 0;
    }
    template <typename T>
    void operator()(const NumberSetting<T>& number) const {
        if (InUse(number.use, settings)) {
            settings.*number.member = image.Get(number.field);
        }
    }
};

struct Builder {
    const Settings& settings;
    ParameterImage& image;

    template <typename E>
    void operator()(const ListSetting<E>& list) const {
        if (InUse(list.use, settings)) {
            image.Set(list.field, static_cast<uint8_t>(settings.*list.member));
        }
    }
    void operator()(const TickSetting& tick) const {
        image.Set(tick.field, settings.*tick.member ? 1 : 0);
    }
    template <typename T>
    void operator()(const NumberSetting<T>& number) const {
        if (InUse(number.use, settings)) {
            image.Set(number.field, settings.*number.member);
        }
    }
};

void LoadFilters(const ParameterImage& image, Settings& settings) {
    // The count byte may exceed the slots, and min keeps the reads within the field arrays: a
    // stated count of 200 loads only FILTER_SLOTS entries.
    const size_t held = std::min(StatedFilterCount(image), FILTER_SLOTS);
    settings.filters.clear();
    for (size_t i = 0; i < held; ++i) {
        settings.filters.push_back({image.Get(field::FilterPort[i]),
                                    static_cast<FrameType>(image.Get(field::FilterFrameType[i])),
                                    image.Get(field::FilterStartID[i]),
                                    image.Get(field::FilterEndID[i])});
    }
}

void BuildFilters(const Settings& settings, ParameterImage& image) {
    for (size_t i = 0; i < settings.filters.size(); ++i) {
        const FilterEntry& entry = settings.filters[i];
        image.Set(field::FilterPort[i], entry.port);
        image.Set(field::FilterFrameType[i], static_cast<uint8_t>(entry.frameType));
        image.Set(field::FilterStartID[i], entry.first);
        image.Set(field::FilterEndID[i], entry.last);
    }
    // Slots beyond the count are never written, so they keep the fresh image's zeros.
    image.Set(field::FilterCount, static_cast<uint8_t>(settings.filters.size()));
}

// The device converts in the directions the route names; no route is taken as CAN to serial.
void BuildDirections(SwitchRoute route, ParameterImage& image) {
    // Only SerialToCanOnly turns CAN-to-serial off; every other route keeps it on, including no
    // route.
    image.Set(field::RouteCANToUART, route == SwitchRoute::SerialToCanOnly ? 0 : 1);
    image.Set(field::RouteUARTToCAN,
              route == SwitchRoute::BothWays || route == SwitchRoute::SerialToCanOnly ? 1 : 0);
}

}  // namespace

Settings LoadSettings(const ParameterImage& image, const Settings& unused) {
    Settings settings = unused;
    // The choice of rates comes first: it decides which pair the rows below take.
    settings.customBitTiming = image.Get(field::BaudrateCustom) != 0;
    ForEachSetting(Loader{image, settings});
    LoadFilters(image, settings);
    return settings;
}

size_t StatedFilterCount(const ParameterImage& image) {
    return image.Get(field::FilterCount);
}

ParameterImage BuildImage(const Settings& settings) {
    ParameterImage image;
    ForEachSetting(Builder{settings, image});
    // The identifier is masked to its frame type, so 0x12345 with a standard frame is stored as
    // 0x345.
    image.Set(field::CANID, settings.canId & IdentifierMask(settings.canFrameType));
    BuildDirections(settings.switchRoute, image);
    image.Set(field::FixedOne32, 1);
    image.Set(field::FixedOne33, 1);
    BuildFilters(settings, image);
    return image;
}

std::vector<size_t> BytesNotCarried(const ParameterImage& image) {
    // Loading and then building gives the image as its settings carry it, so any byte that differs
    // was lost in that round trip.
    const ParameterImage rebuilt = BuildImage(LoadSettings(image));
    std::vector<size_t> offsets;
    for (size_t offset = VERIFY_OFFSET; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        if (rebuilt[offset] != image[offset]) {
            offsets.push_back(offset);
        }
    }
    return offsets;
}

uint32_t IdentifierMask(FrameType frameType) {
    return frameType == FrameType::Standard ? STANDARD_ID_MASK : EXTENDED_ID_MASK;
}

}  // namespace veltrix::settings
