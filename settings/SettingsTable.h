// The one table of the device's settings: for each, its name in settings files, its member of
// Settings, its field of the image, and for a list the meaning of each item. Image mapping,
// settings files, differences and every front end's table of settings run over it; the rules that
// no table can say (the filter section, masks, direction and fixed bytes) live in ImageMapping.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "protocol/ParameterImage.h"
#include "settings/Settings.h"

namespace veltrix::settings {

// What an item means, in a settings file's units: a word, a number or yes/no.
using Token = std::variant<std::string_view, uint32_t, bool>;

// Whether a setting takes part, given the choice between standard rates and custom bit timing.
enum class Use { Always, WithStandardRates, WithCustomTiming };

inline bool InUse(Use use, const Settings& settings) {
    return use == Use::Always || (use == Use::WithCustomTiming) == settings.customBitTiming;
}

// A list: the byte is the item's position.
template <typename E>
struct ListSetting {
    std::string_view key;
    E Settings::*member;
    protocol::Field<uint8_t> field;
    std::span<const Token> items;
    Use use = Use::Always;
};

// A tick box: any byte but 0 is ticked.
struct TickSetting {
    std::string_view key;
    bool Settings::*member;
    protocol::Field<uint8_t> field;
};

enum class NumberFormat { Decimal, Hex, Hex8 };

// A number, stored as it is; values outside least..most are kept but named as raw bytes.
template <typename T>
struct NumberSetting {
    std::string_view key;
    T Settings::*member;
    protocol::Field<T> field;
    NumberFormat format;
    T least;
    T most;
    Use use = Use::Always;
};

namespace items {
using namespace std::string_view_literals;
inline constexpr std::array<Token, 3> SwitchModes = {"transparent"sv, "transparent-with-id"sv,
                                                     "format"sv};
inline constexpr std::array<Token, 3> SwitchRoutes = {"both"sv, "serial-to-can"sv,
                                                      "can-to-serial"sv};
inline constexpr std::array<Token, 3> UartModes = {"RS232"sv, "RS485"sv, "RS422"sv};
inline constexpr std::array<Token, 12> UartBaudrates = {
    1200u, 2400u, 4800u, 9600u, 14400u, 19200u, 38400u, 57600u, 115200u, 230400u, 460800u, 921600u};
inline constexpr std::array<Token, 2> UartDataBits = {7u, 8u};
inline constexpr std::array<Token, 2> UartStopBits = {1u, 2u};
inline constexpr std::array<Token, 3> UartParities = {"none"sv, "odd"sv, "even"sv};
inline constexpr std::array<Token, 1> FdStandards = {"ISO"sv};
inline constexpr std::array<Token, 2> CanProtocols = {"CAN"sv, "CANFD"sv};
inline constexpr std::array<Token, 2> FrameTypes = {"standard"sv, "extended"sv};
inline constexpr std::array<Token, 2> BitRateSwitches = {false, true};
inline constexpr std::array<Token, 15> ArbitrationRates = {
    1000000u, "reserved-1"sv, "reserved-2"sv, 500000u, "reserved-3"sv,
    250000u,  "reserved-4"sv, 125000u,        100000u, "reserved-5"sv,
    50000u,   40000u,         20000u,         10000u,  5000u};
inline constexpr std::array<Token, 15> DataRates = {
    5000000u,       4000000u,       "reserved-1"sv, "reserved-2"sv, 2000000u,
    "reserved-3"sv, 1000000u,       "reserved-4"sv, 500000u,        "reserved-5"sv,
    250000u,        "reserved-6"sv, 125000u,        100000u,        "reserved-7"sv};
inline constexpr std::array<Token, 4> FilterPorts = {"CAN0"sv, "CAN1"sv, "CAN2"sv, "CAN3"sv};
}  // namespace items

// The one list of records: the filter ranges, each field named "filters.ranges[i].<field>".
namespace range_keys {
inline constexpr std::string_view List = "filters.ranges";
inline constexpr std::string_view Port = "port";    // items::FilterPorts
inline constexpr std::string_view Frame = "frame";  // items::FrameTypes
inline constexpr std::string_view First = "first";  // identifiers as hexadecimal text
inline constexpr std::string_view Last = "last";
}  // namespace range_keys

// Calls `visit` with every setting, in the order the window's pages load and convert them.
template <typename Visitor>
constexpr void ForEachSetting(Visitor&& visit) {
    namespace f = protocol::field;
    using S = Settings;
    using enum NumberFormat;
    using enum Use;
    visit(ListSetting<SwitchMode>{"conversion.mode", &S::switchMode, f::SwitchMode,
                                  items::SwitchModes});
    visit(ListSetting<SwitchRoute>{"conversion.direction", &S::switchRoute, f::SwitchRoute,
                                   items::SwitchRoutes});
    visit(NumberSetting<uint8_t>{"conversion.idOffset", &S::canIdOffset, f::CANIDOffset, Decimal, 0,
                                 7});
    visit(
        NumberSetting<uint8_t>{"conversion.idLength", &S::canIdLength, f::CANIDLen, Decimal, 1, 4});
    visit(NumberSetting<uint32_t>{"conversion.serialFrameIntervalMs", &S::uartFrameIntervalMs,
                                  f::UARTFrameInterval, Decimal, 0, UINT32_MAX});
    visit(NumberSetting<uint32_t>{"conversion.canFrameIntervalMs", &S::canFrameIntervalMs,
                                  f::CANFrameInterval, Decimal, 0, UINT32_MAX});
    visit(TickSetting{"conversion.forwardFrameInfo", &S::canFrameInfoForwarding,
                      f::CANFrameInfoEnable});
    visit(TickSetting{"conversion.forwardId", &S::canIdForwarding, f::CANIDInfoEnable});
    visit(ListSetting<UartMode>{"serial.interface", &S::uartMode, f::UARTMode, items::UartModes});
    visit(ListSetting<UartBaudrate>{"serial.baudRate", &S::uartBaudrate, f::UARTBaudrateIndex,
                                    items::UartBaudrates});
    visit(ListSetting<UartDataBits>{"serial.dataBits", &S::uartDataBits, f::UARTDataBitIndex,
                                    items::UartDataBits});
    visit(ListSetting<UartStopBits>{"serial.stopBits", &S::uartStopBits, f::UARTStopBitIndex,
                                    items::UartStopBits});
    visit(ListSetting<UartParity>{"serial.parity", &S::uartParity, f::UARTParityIndex,
                                  items::UartParities});
    visit(ListSetting<FdStandard>{"can.fdStandard", &S::fdStandard, f::FDStandard,
                                  items::FdStandards});
    visit(
        ListSetting<CanProtocol>{"can.protocol", &S::canProtocol, f::CANType, items::CanProtocols});
    visit(NumberSetting<uint32_t>{"can.id", &S::canId, f::CANID, Hex, 0, UINT32_MAX});
    visit(ListSetting<FrameType>{"can.frameType", &S::canFrameType, f::CANFrameType,
                                 items::FrameTypes});
    visit(ListSetting<BitRateSwitch>{"can.bitRateSwitch", &S::bitRateSwitch, f::BitRateSwitch,
                                     items::BitRateSwitches});
    visit(TickSetting{"can.customBitTiming", &S::customBitTiming, f::BaudrateCustom});
    visit(ListSetting<ArbitrationRate>{"can.bitrate.arbitration", &S::arbitrationRate,
                                       f::BaudrateIndexA, items::ArbitrationRates,
                                       WithStandardRates});
    visit(ListSetting<DataRate>{"can.bitrate.data", &S::dataRate, f::BaudrateIndexB,
                                items::DataRates, WithStandardRates});
    visit(NumberSetting<uint32_t>{"can.bitTiming.arbitration", &S::arbitrationTiming, f::BaudrateA,
                                  Hex8, 0, UINT32_MAX, WithCustomTiming});
    visit(NumberSetting<uint32_t>{"can.bitTiming.data", &S::dataTiming, f::BaudrateB, Hex8, 0,
                                  UINT32_MAX, WithCustomTiming});
    visit(TickSetting{"filters.enabled", &S::filtersEnabled, f::FilterEnable});
}

// The key of the tick box or number held in `member`.
template <typename T>
constexpr std::string_view KeyOf(T Settings::*member) {
    std::string_view key;
    ForEachSetting([&](const auto& setting) {
        if constexpr (requires { setting.member == member; }) {
            if (setting.member == member) {
                key = setting.key;
            }
        }
    });
    return key;
}

}  // namespace veltrix::settings
