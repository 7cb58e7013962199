// Settings made by walking the settings table, so that a setting added to the table takes part in
// every test that uses them without being listed again.
#pragma once

#include <algorithm>
#include <type_traits>

#include "protocol/ParameterImage.h"
#include "settings/ImageMapping.h"
#include "settings/SettingsTable.h"

namespace veltrix::test {

// Every setting other than a new device's where it can be: each list at its last item (the one
// before where a new device has the last), each tick box turned, each number just above the
// bottom of its range, and all filter slots taken. `customTiming` chooses the pair of rates in use.
inline settings::Settings EverySettingChanged(bool customTiming) {
    using namespace settings;
    Settings changed;
    ForEachSetting([&](const auto& setting) {
        using Row = std::decay_t<decltype(setting)>;
        if constexpr (std::is_same_v<Row, TickSetting>) {
            changed.*setting.member = !(changed.*setting.member);
        } else if constexpr (requires { setting.items; }) {
            using Item = std::decay_t<decltype(changed.*setting.member)>;
            const auto last = static_cast<Item>(setting.items.size() - 1);
            const bool newDevicesOwn = last == changed.*setting.member && setting.items.size() > 1;
            changed.*setting.member =
                newDevicesOwn ? static_cast<Item>(setting.items.size() - 2) : last;
        } else {
            using Number = std::decay_t<decltype(changed.*setting.member)>;
            const auto above = static_cast<Number>(setting.least + 1);
            changed.*setting.member =
                above != changed.*setting.member ? above : static_cast<Number>(setting.least + 2);
        }
    });
    changed.customBitTiming = customTiming;
    const auto lastFrameType = static_cast<FrameType>(items::FrameTypes.size() - 1);
    changed.filters.assign(protocol::FILTER_SLOTS,
                           {static_cast<uint8_t>(items::FilterPorts.size() - 1), lastFrameType, 1,
                            IdentifierMask(lastFrameType)});
    return changed;
}

// Every list byte and every ranged number one beyond what it allows: values only {"raw": N}
// holds, which a device may report and the tool keeps.
inline settings::Settings EverySettingBeyondItsList() {
    using namespace settings;
    Settings beyond;
    ForEachSetting([&](const auto& setting) {
        using Value = std::decay_t<decltype(beyond.*setting.member)>;
        if constexpr (requires { setting.items; }) {
            beyond.*setting.member = static_cast<Value>(setting.items.size());
        } else if constexpr (requires { setting.most; }) {
            if (setting.most < std::numeric_limits<Value>::max()) {
                beyond.*setting.member = static_cast<Value>(setting.most + 1);
            }
        }
    });
    beyond.filters = {{static_cast<uint8_t>(items::FilterPorts.size()),
                       static_cast<FrameType>(items::FrameTypes.size()), 0, 0x1FFFFFFF}};
    return beyond;
}

}  // namespace veltrix::test
