// The settings model on any image a device might send. The load never throws and never holds more
// filters than the image has slots; building from what was loaded gives bytes 15 to 239 as the
// device sent them, changed only where the tool means to: tick bytes become 1, the CAN ID is
// masked to its frame type, the bit-rate pair not in use is zero, the direction and fixed bytes
// are the tool's, reserved bytes and unused filter slots are zero, and the count is at most 16.
//
// Input: a 240-byte image; shorter inputs are skipped, bytes beyond the 240th ignored.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "settings/DeviceIdentity.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsTable.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using namespace veltrix::protocol;
using veltrix::fuzz::Require;

uint8_t AsTick(uint8_t byte) {
    return byte != 0 ? 1 : 0;
}

// What the tool writes back of `image`, worked out from the image's field list and the settings
// table alone: every field that is no setting by its role, each tick box from its row.
ParameterImage ExpectedRebuild(const ParameterImage& image) {
    ParameterImage expected = image;
    for (const FieldExtent& extent : FIELDS) {
        if (extent.role != FieldRole::Setting && extent.role != FieldRole::Derived) {
            const uint8_t byte = extent.role == FieldRole::Fixed ? 1 : 0;
            std::fill_n(expected.Data() + extent.offset, extent.size, byte);
        }
    }
    const uint8_t route = image.Get(field::SwitchRoute);
    expected.Set(field::RouteCANToUART, route == 1 ? 0 : 1);
    expected.Set(field::RouteUARTToCAN, route <= 1 ? 1 : 0);

    veltrix::settings::ForEachSetting([&](const auto& setting) {
        if constexpr (std::is_same_v<std::decay_t<decltype(setting)>,
                                     veltrix::settings::TickSetting>) {
            expected.Set(setting.field, AsTick(image.Get(setting.field)));
        }
    });
    const uint32_t idMask = image.Get(field::CANFrameType) == 0 ? 0x7FF : 0x1FFFFFFF;
    expected.Set(field::CANID, image.Get(field::CANID) & idMask);
    if (image.Get(field::BaudrateCustom) != 0) {
        expected.Set(field::BaudrateIndexA, 0);
        expected.Set(field::BaudrateIndexB, 0);
    } else {
        expected.Set(field::BaudrateA, 0);
        expected.Set(field::BaudrateB, 0);
    }

    const size_t held = std::min<size_t>(image.Get(field::FilterCount), FILTER_SLOTS);
    expected.Set(field::FilterCount, static_cast<uint8_t>(held));
    for (size_t i = held; i < FILTER_SLOTS; ++i) {
        expected.Set(field::FilterPort[i], 0);
        expected.Set(field::FilterFrameType[i], 0);
        expected.Set(field::FilterStartID[i], 0);
        expected.Set(field::FilterEndID[i], 0);
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < PARAMETER_IMAGE_SIZE) {
        return 0;
    }
    ParameterImage image;
    std::memcpy(image.Data(), data, PARAMETER_IMAGE_SIZE);

    const veltrix::settings::Settings loaded = veltrix::settings::LoadSettings(image);
    Require(loaded.filters.size() ==
                std::min<size_t>(veltrix::settings::StatedFilterCount(image), FILTER_SLOTS),
            "as many filters as the image states, up to its slots");
    Require(
        veltrix::settings::SerialNumberText(veltrix::settings::LoadIdentity(image)).size() == 11,
        "a serial number is four 2-digit groups");

    const ParameterImage built = veltrix::settings::BuildImage(loaded);
    Require(built == ExpectedRebuild(image),
            "a rebuild changes only what the tool writes on its own");
    return 0;
}
