/*
 * Turns PORT texts into PortTargets: a COM number, in any case or as bare digits below
 * VCI_CHANNEL_COUNT, or else a path. TargetsOf parses each text in order and gives a path the
 * channel whose entry is the same device. It drops any target that matches an earlier one by
 * device key, channel or literal path. Finally it hands paths left without a channel the unused
 * channels, from the top down. OpenPort needs that channel to be set.
 */
#include "cli/PortArguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "channel/Channels.h"
#include "channel/vci.h"
#include "cli/PortPaths.h"

namespace veltrix::cli {

namespace {

bool StartsWithCom(std::string_view text) {
    constexpr std::string_view COM = "COM";
    // The text must be longer than "COM", so "COM" alone keeps its letters and then fails the
    // digit check.
    return text.size() > COM.size() &&
           std::equal(COM.begin(), COM.end(), text.begin(), [](char wanted, unsigned char given) {
               // Uppercasing the given character as unsigned char keeps std::toupper defined for
               // bytes above 127.
               return wanted == std::toupper(given);
           });
}

// "COM3", "com3", "Com3" (Windows spells port names in any case) or "3".
std::optional<int32_t> ComNumber(std::string_view text) {
    if (StartsWithCom(text)) {
        text.remove_prefix(3);
    }
    // Checking digits first rejects signs, spaces and empty text before from_chars sees them.
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // This rejects numbers too long for int32_t and any number at or above the channel count, such
    // as "COM99".
    if (error != std::errc{} || end != text.data() + text.size() || number >= VCI_CHANNEL_COUNT) {
        return std::nullopt;
    }
    return number;
}

// What makes two targets the same port: the device behind a path, else the COM number.
std::optional<std::string> DeviceOf(const PortTarget& target) {
    return DeviceKey(PathOf(target));
}

// The COM number whose entry is the same device as `path`, if any.
std::optional<int32_t> ChannelOfDevicePath(const std::string& path) {
    const std::optional<std::string> wanted = DeviceKey(path);
    // A path that leads to no port's device has no key, so it maps to no channel.
    if (!wanted) {
        return std::nullopt;
    }
    for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
        // Every channel's entry is compared in turn, and the lowest matching channel wins.
        if (DeviceKey(vci::PortPathOf(channel)) == wanted) {
            return channel;
        }
    }
    return std::nullopt;
}

// A path that no COM number leads to opens on a channel that no other target uses, the highest
// first, so that a COM number named beside it keeps its own.
void GiveChannelsToPaths(std::vector<PortTarget>& targets) {
    for (PortTarget& target : targets) {
        // COM targets, and paths already matched to an entry, keep their channel.
        if (target.channel) {
            continue;
        }
        // Searching down from the top leaves the low numbers free. With COM0 named and one
        // unmatched path, the path gets the highest channel; if every channel is taken, its
        // channel stays empty.
        for (int32_t channel = VCI_CHANNEL_COUNT - 1; channel >= 0; --channel) {
            if (std::none_of(targets.begin(), targets.end(), [channel](const PortTarget& other) {
                    return other.channel == channel;
                })) {
                target.channel = channel;
                break;
            }
        }
    }
}

}  // namespace

std::string PathOf(const PortTarget& target) {
    // A given path wins; a COM target has an empty devicePath, so its channel's entry is used.
    return target.devicePath.empty() && target.channel ? vci::PortPathOf(*target.channel)
                                                       : target.devicePath;
}

std::string ComName(int32_t channel) {
    return "COM" + std::to_string(channel);
}

std::optional<PortTarget> ParsePort(const std::string& text) {
    if (const std::optional<int32_t> number = ComNumber(text)) {
        // The label is normalised, so "3" and "com3" both show as "COM3".
        return PortTarget{ComName(*number), number};
    }
    // Text written as a path is accepted whatever it leads to.
    if (IsWrittenAsPath(text) || IsPortDevice(text)) {
        return PortTarget{text, std::nullopt, text};
    }
    return std::nullopt;
}

bool NamesAPort(const std::string& text) {
    return ComNumber(text).has_value() || IsPortDevice(text);
}

std::variant<std::vector<PortTarget>, std::string> TargetsOf(
    const std::vector<std::string>& texts) {
    std::vector<PortTarget> targets;
    std::vector<std::optional<std::string>> devices;
    for (const std::string& text : texts) {
        std::optional<PortTarget> target = ParsePort(text);
        if (!target) {
            return text;
        }
        if (!target->channel) {
            // A path that is the same device as a COM entry takes that channel, so it collides
            // with that COM number in the duplicate test below.
            target->channel = ChannelOfDevicePath(target->devicePath);
        }
        const std::optional<std::string> device = DeviceOf(*target);
        const bool seen = std::any_of(targets.begin(), targets.end(), [&](const PortTarget& other) {
            // devices runs parallel to targets, and the index is recovered from the element's
            // address.
            const size_t i = static_cast<size_t>(&other - targets.data());
            // A target is the same port as an earlier one when the device key, the channel or the
            // literal path matches; the first spelling is kept.
            return (device && devices[i] == device) ||
                   (target->channel && other.channel == target->channel) ||
                   (!target->devicePath.empty() && other.devicePath == target->devicePath);
        });
        if (!seen) {
            targets.push_back(*target);
            devices.push_back(device);
        }
    }
    // This runs after deduplication, so the channels given to paths avoid every named COM number.
    GiveChannelsToPaths(targets);
    return targets;
}

std::vector<PortTarget> ChannelTargets(const std::vector<int32_t>& channels) {
    std::vector<PortTarget> targets;
    for (const int32_t channel : channels) {
        targets.push_back({ComName(channel), channel});
    }
    return targets;
}

}  // namespace veltrix::cli
