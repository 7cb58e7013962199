// The 240-byte parameter image: every setting of the device and its identity, exchanged whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace veltrix::protocol {

inline constexpr size_t PARAMETER_IMAGE_SIZE = 240;
inline constexpr size_t FILTER_SLOTS = 16;

// Both orders are part of the format: device words and filter identifiers are stored most
// significant byte first, the 32-bit settings least significant byte first.
enum class ByteOrder { BigEndian, LittleEndian };

// A value of type T (uint8_t, uint16_t or uint32_t) at a fixed offset of the image.
template <typename T>
struct Field {
    static_assert(std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
                  std::is_same_v<T, uint32_t>);
    size_t offset;
    ByteOrder order = ByteOrder::BigEndian;
};

// `count` values of type T side by side: entry i is at offset + i * sizeof(T).
template <typename T>
struct FieldArray {
    size_t offset;
    size_t count;
    ByteOrder order = ByteOrder::BigEndian;

    // A count read from a device may point past the entries the image holds.
    constexpr Field<T> operator[](size_t i) const {
        if (i >= count) {
            throw std::out_of_range("entry beyond the image's field array");
        }
        return {offset + i * sizeof(T), order};
    }
};

// Every field of the image, by offset. Use as image.Get(field::CANID) or
// image.Set(field::FilterStartID[i], id).
namespace field {
using enum ByteOrder;
inline constexpr Field<uint8_t> Checksum{0};
// Device information: the device fills it, the tool writes zeros.
inline constexpr Field<uint16_t> VendorID{1, BigEndian};
inline constexpr Field<uint16_t> ProductType{3, BigEndian};
inline constexpr FieldArray<uint8_t> InfoReserved{5, 2};
inline constexpr Field<uint16_t> HardwareVersion{7, BigEndian};
inline constexpr Field<uint16_t> FirmwareVersion{9, BigEndian};
inline constexpr FieldArray<uint8_t> SerialNumber{11, 4};
// Direction flags and fixed bytes.
inline constexpr FieldArray<uint8_t> Reserved15{15, 6};
inline constexpr Field<uint8_t> RouteCANToUART{21};
inline constexpr FieldArray<uint8_t> Reserved22{22, 2};
inline constexpr Field<uint8_t> RouteUARTToCAN{24};
inline constexpr FieldArray<uint8_t> Reserved25{25, 7};
inline constexpr Field<uint8_t> FixedOne32{32};
inline constexpr Field<uint8_t> FixedOne33{33};
inline constexpr Field<uint8_t> Reserved34{34};
// The filter section: four parallel arrays, not an array of records.
inline constexpr Field<uint8_t> FilterEnable{35};
inline constexpr FieldArray<uint8_t> FilterPort{36, FILTER_SLOTS};
inline constexpr FieldArray<uint8_t> FilterFrameType{52, FILTER_SLOTS};
inline constexpr FieldArray<uint32_t> FilterStartID{68, FILTER_SLOTS, BigEndian};
inline constexpr FieldArray<uint32_t> FilterEndID{132, FILTER_SLOTS, BigEndian};
inline constexpr Field<uint8_t> FilterCount{196};
// Serial, CAN and conversion settings.
inline constexpr Field<uint8_t> UARTMode{197};
inline constexpr Field<uint8_t> UARTBaudrateIndex{198};
inline constexpr Field<uint8_t> UARTDataBitIndex{199};
inline constexpr Field<uint8_t> UARTStopBitIndex{200};
inline constexpr Field<uint8_t> UARTParityIndex{201};
inline constexpr Field<uint8_t> FDStandard{202};
inline constexpr Field<uint8_t> CANType{203};
inline constexpr Field<uint32_t> CANID{204, LittleEndian};
inline constexpr Field<uint8_t> CANFrameType{208};
inline constexpr Field<uint8_t> BitRateSwitch{209};
inline constexpr Field<uint8_t> BaudrateCustom{210};
inline constexpr Field<uint8_t> BaudrateIndexA{211};
inline constexpr Field<uint8_t> BaudrateIndexB{212};
inline constexpr FieldArray<uint8_t> Reserved213{213, 3};
inline constexpr Field<uint32_t> BaudrateA{216, LittleEndian};
inline constexpr Field<uint32_t> BaudrateB{220, LittleEndian};
inline constexpr Field<uint8_t> SwitchMode{224};
inline constexpr Field<uint8_t> SwitchRoute{225};
inline constexpr Field<uint8_t> CANFrameInfoEnable{226};
inline constexpr Field<uint8_t> CANIDInfoEnable{227};
inline constexpr Field<uint8_t> CANIDOffset{228};
inline constexpr Field<uint8_t> CANIDLen{229};
inline constexpr FieldArray<uint8_t> Reserved230{230, 2};
inline constexpr Field<uint32_t> UARTFrameInterval{232, LittleEndian};
inline constexpr Field<uint32_t> CANFrameInterval{236, LittleEndian};
}  // namespace field

// What a field is for, and so what a write of the tool puts there.
enum class FieldRole {
    Checksum,  // computed over the rest
    Identity,  // the device's own: its information, zero in what the tool sends
    Setting,   // a setting of the settings table, or of the filter section
    Derived,   // follows from a setting: the two direction bytes
    Fixed,     // always 1
    Reserved,  // no meaning: the tool writes zero
};

// Where a field lies, whatever its type: `size` bytes from `offset`.
struct FieldExtent {
    std::string_view name;
    size_t offset;
    size_t size;
    FieldRole role;
};

template <typename T>
constexpr FieldExtent ExtentOf(std::string_view name, Field<T> field, FieldRole role) {
    return {name, field.offset, sizeof(T), role};
}

template <typename T>
constexpr FieldExtent ExtentOf(std::string_view name, FieldArray<T> array, FieldRole role) {
    return {name, array.offset, array.count * sizeof(T), role};
}

// Every field in the order of the image, each byte in exactly one (checked below): what tests and
// tools walk instead of listing fields again. A new field takes its bytes from a reserved one.
inline constexpr FieldExtent FIELDS[] = {
    // clang-format off
    ExtentOf("Checksum", field::Checksum, FieldRole::Checksum),
    ExtentOf("VendorID", field::VendorID, FieldRole::Identity),
    ExtentOf("ProductType", field::ProductType, FieldRole::Identity),
    ExtentOf("InfoReserved", field::InfoReserved, FieldRole::Identity),
    ExtentOf("HardwareVersion", field::HardwareVersion, FieldRole::Identity),
    ExtentOf("FirmwareVersion", field::FirmwareVersion, FieldRole::Identity),
    ExtentOf("SerialNumber", field::SerialNumber, FieldRole::Identity),
    ExtentOf("Reserved15", field::Reserved15, FieldRole::Reserved),
    ExtentOf("RouteCANToUART", field::RouteCANToUART, FieldRole::Derived),
    ExtentOf("Reserved22", field::Reserved22, FieldRole::Reserved),
    ExtentOf("RouteUARTToCAN", field::RouteUARTToCAN, FieldRole::Derived),
    ExtentOf("Reserved25", field::Reserved25, FieldRole::Reserved),
    ExtentOf("FixedOne32", field::FixedOne32, FieldRole::Fixed),
    ExtentOf("FixedOne33", field::FixedOne33, FieldRole::Fixed),
    ExtentOf("Reserved34", field::Reserved34, FieldRole::Reserved),
    ExtentOf("FilterEnable", field::FilterEnable, FieldRole::Setting),
    ExtentOf("FilterPort", field::FilterPort, FieldRole::Setting),
    ExtentOf("FilterFrameType", field::FilterFrameType, FieldRole::Setting),
    ExtentOf("FilterStartID", field::FilterStartID, FieldRole::Setting),
    ExtentOf("FilterEndID", field::FilterEndID, FieldRole::Setting),
    ExtentOf("FilterCount", field::FilterCount, FieldRole::Setting),
    ExtentOf("UARTMode", field::UARTMode, FieldRole::Setting),
    ExtentOf("UARTBaudrateIndex", field::UARTBaudrateIndex, FieldRole::Setting),
    ExtentOf("UARTDataBitIndex", field::UARTDataBitIndex, FieldRole::Setting),
    ExtentOf("UARTStopBitIndex", field::UARTStopBitIndex, FieldRole::Setting),
    ExtentOf("UARTParityIndex", field::UARTParityIndex, FieldRole::Setting),
    ExtentOf("FDStandard", field::FDStandard, FieldRole::Setting),
    ExtentOf("CANType", field::CANType, FieldRole::Setting),
    ExtentOf("CANID", field::CANID, FieldRole::Setting),
    ExtentOf("CANFrameType", field::CANFrameType, FieldRole::Setting),
    ExtentOf("BitRateSwitch", field::BitRateSwitch, FieldRole::Setting),
    ExtentOf("BaudrateCustom", field::BaudrateCustom, FieldRole::Setting),
    ExtentOf("BaudrateIndexA", field::BaudrateIndexA, FieldRole::Setting),
    ExtentOf("BaudrateIndexB", field::BaudrateIndexB, FieldRole::Setting),
    ExtentOf("Reserved213", field::Reserved213, FieldRole::Reserved),
    ExtentOf("BaudrateA", field::BaudrateA, FieldRole::Setting),
    ExtentOf("BaudrateB", field::BaudrateB, FieldRole::Setting),
    ExtentOf("SwitchMode", field::SwitchMode, FieldRole::Setting),
    ExtentOf("SwitchRoute", field::SwitchRoute, FieldRole::Setting),
    ExtentOf("CANFrameInfoEnable", field::CANFrameInfoEnable, FieldRole::Setting),
    ExtentOf("CANIDInfoEnable", field::CANIDInfoEnable, FieldRole::Setting),
    ExtentOf("CANIDOffset", field::CANIDOffset, FieldRole::Setting),
    ExtentOf("CANIDLen", field::CANIDLen, FieldRole::Setting),
    ExtentOf("Reserved230", field::Reserved230, FieldRole::Reserved),
    ExtentOf("UARTFrameInterval", field::UARTFrameInterval, FieldRole::Setting),
    ExtentOf("CANFrameInterval", field::CANFrameInterval, FieldRole::Setting),
    // clang-format on
};

// True when the fields follow each other without gap or overlap from byte 0 to the last.
constexpr bool TileTheImage(std::span<const FieldExtent> fields) {
    size_t next = 0;
    for (const FieldExtent& field : fields) {
        if (field.offset != next) {
            return false;
        }
        next = field.offset + field.size;
    }
    return next == PARAMETER_IMAGE_SIZE;
}
static_assert(TileTheImage(FIELDS), "every byte of the image in exactly one field, in order");

// The field that holds byte `offset`.
constexpr const FieldExtent& FieldAt(size_t offset) {
    for (const FieldExtent& field : FIELDS) {
        if (offset < field.offset + field.size) {
            return field;
        }
    }
    throw std::out_of_range("beyond the image");
}

// 240 bytes, all zero when made. Fields and raw bytes alike throw std::out_of_range beyond
// byte 239.
class ParameterImage {
  public:
    template <typename T>
    T Get(Field<T> field) const {
        uint32_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            value |= uint32_t{bytes_.at(field.offset + i)} << ShiftOf<T>(field.order, i);
        }
        return static_cast<T>(value);
    }

    template <typename T>
    void Set(Field<T> field, std::type_identity_t<T> value) {
        for (size_t i = 0; i < sizeof(T); ++i) {
            bytes_.at(field.offset + i) =
                static_cast<uint8_t>(uint32_t{value} >> ShiftOf<T>(field.order, i));
        }
    }

    uint8_t operator[](size_t offset) const { return bytes_.at(offset); }
    uint8_t& operator[](size_t offset) { return bytes_.at(offset); }
    const uint8_t* Data() const { return bytes_.data(); }
    uint8_t* Data() { return bytes_.data(); }

    bool operator==(const ParameterImage&) const = default;

  private:
    // Bit position of the i-th byte of a field within its value.
    template <typename T>
    static constexpr size_t ShiftOf(ByteOrder order, size_t i) {
        return 8 * (order == ByteOrder::BigEndian ? sizeof(T) - 1 - i : i);
    }

    std::array<uint8_t, PARAMETER_IMAGE_SIZE> bytes_{};
};

// The 8-bit checksum of bytes 1 to length-1: the sum of their nibbles, inverted. Byte 0 holds it.
uint8_t ParameterChecksum(const uint8_t* image, size_t length);
// True when byte 0 holds the checksum of the rest; false for an empty image.
bool CheckParameterChecksum(const uint8_t* image, size_t length);

}  // namespace veltrix::protocol
