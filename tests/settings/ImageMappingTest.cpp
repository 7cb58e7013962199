// The settings to and from a parameter image: every field both ways, what is kept as the device
// sent it, what a build fixes, the filter section, and images of any content.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "settings/ImageMapping.h"
#include "settings/SettingsTable.h"
#include "tests/support/ImageChecks.h"

namespace veltrix::settings {
namespace {

using namespace protocol;
using test::Expect;
using test::ExpectDirections;
using test::ExpectRates;

// Different from a new device's settings in every field that can differ.
ParameterImage DeviceImage() {
    // Fields not set here keep a default ParameterImage's bytes; the build test below expects
    // BuildImage to write those same bytes for everything no setting carries.
    ParameterImage image;
    // The pair 0, 1 is what DeviceSettings reads as SerialToCanOnly; the build cases show 1, 1 for
    // both ways and 1, 0 for CAN to serial only.
    image.Set(field::RouteCANToUART, 0);
    image.Set(field::RouteUARTToCAN, 1);
    image.Set(field::FixedOne32, 1);
    image.Set(field::FixedOne33, 1);
    image.Set(field::UARTMode, 1);
    image.Set(field::UARTBaudrateIndex, 11);
    image.Set(field::UARTDataBitIndex, 0);
    image.Set(field::UARTStopBitIndex, 1);
    image.Set(field::UARTParityIndex, 2);
    image.Set(field::FDStandard, 0);
    image.Set(field::CANType, 1);
    image.Set(field::CANID, 0x1ABCDEF0);
    image.Set(field::CANFrameType, 1);
    image.Set(field::BitRateSwitch, 1);
    image.Set(field::BaudrateIndexA, 7);
    image.Set(field::BaudrateIndexB, 12);
    image.Set(field::SwitchMode, 2);
    image.Set(field::SwitchRoute, 1);
    image.Set(field::CANFrameInfoEnable, 1);
    image.Set(field::CANIDOffset, 5);
    image.Set(field::CANIDLen, 3);
    image.Set(field::UARTFrameInterval, 250);
    // 70000 does not fit in sixteen bits, so this round trip also shows the field keeps more than
    // two bytes.
    image.Set(field::CANFrameInterval, 70000);
    return image;
}

// DeviceImage() as settings; the custom words keep a new device's values.
Settings DeviceSettings() {
    // Mirrors DeviceImage field by field: UARTBaudrateIndex 11 is B921600, SwitchMode 2 is Format,
    // and index 7 (arbitration) and 12 (data) both stand for R125K. canIdForwarding is false
    // because DeviceImage leaves CANIDInfoEnable at its default.
    Settings s;
    s.switchMode = SwitchMode::Format;
    s.switchRoute = SwitchRoute::SerialToCanOnly;
    s.canIdOffset = 5;
    s.canIdLength = 3;
    s.uartFrameIntervalMs = 250;
    s.canFrameIntervalMs = 70000;
    s.canFrameInfoForwarding = true;
    s.canIdForwarding = false;
    s.uartMode = UartMode::RS485;
    s.uartBaudrate = UartBaudrate::B921600;
    s.uartDataBits = UartDataBits::Seven;
    s.uartStopBits = UartStopBits::Two;
    s.uartParity = UartParity::Even;
    s.fdStandard = FdStandard::Iso;
    s.canProtocol = CanProtocol::CanFd;
    s.canId = 0x1ABCDEF0;
    s.canFrameType = FrameType::Extended;
    s.bitRateSwitch = BitRateSwitch::On;
    s.arbitrationRate = ArbitrationRate::R125K;
    s.dataRate = DataRate::R125K;
    return s;
}

// Custom timing sets the flag, zeroes both rate indexes and puts the timing in the two words;
// 0xFFFFFFFF in BaudrateB shows all 32 bits survive. BytesNotCarried finds nothing here, so the
// zeroed indexes are what a build writes under custom timing.
ParameterImage CustomTimingImage() {
    ParameterImage image = DeviceImage();
    image.Set(field::BaudrateCustom, 1);
    image.Set(field::BaudrateIndexA, 0);
    image.Set(field::BaudrateIndexB, 0);
    image.Set(field::BaudrateA, 0x00050B2E);
    image.Set(field::BaudrateB, 0xFFFFFFFF);
    return image;
}

// The one-argument load starts from a new device's settings, so any field it misses would show as
// a difference.
TEST(ImageMappingTest, EveryFieldLoadsIntoItsSetting) {
    EXPECT_EQ(LoadSettings(DeviceImage()), DeviceSettings());
}

TEST(ImageMappingTest, EverySettingReachesItsFieldAndEveryOtherByteIsFixed) {
    EXPECT_EQ(BuildImage(DeviceSettings()), DeviceImage());
}

// The load followed by the build must give back both the standard-rate image and the custom-timing
// one byte for byte.
TEST(ImageMappingTest, ReadingAndWritingBackChangesNoByte) {
    for (const ParameterImage& image : {DeviceImage(), CustomTimingImage()}) {
        EXPECT_EQ(BuildImage(LoadSettings(image)), image);
    }
}

// Every list of the table, and every one-byte number outside its range.
TEST(ImageMappingTest, BytesBeyondTheirListsAreKeptAsTheDeviceSentThem) {
    namespace f = field;
    // ForEachSetting visits each table entry; the constexpr branches pick list settings (those
    // with items) and one-byte numbers. Lists get 0xEE, and numbers get the value just past their
    // range: least 1 gives 0, least 0 with most 7 gives 8.
    ParameterImage image = DeviceImage();
    ForEachSetting([&](const auto& setting) {
        if constexpr (requires { setting.items; }) {
            image.Set(setting.field, 0xEE);
        } else if constexpr (std::is_same_v<std::decay_t<decltype(setting)>,
                                            NumberSetting<uint8_t>>) {
            image.Set(setting.field, setting.least > 0 ? setting.least - 1 : setting.most + 1);
        }
    });
    // A route beyond the list converts CAN to serial only.
    image.Set(f::RouteCANToUART, 1);
    // Whatever the loop wrote into the route bytes, a route beyond the list builds as the pair 1,
    // 0, so the image must hold that pair for the comparison below.
    image.Set(f::RouteUARTToCAN, 0);
    // Equality means every out-of-range byte went through the load and the build unchanged.
    EXPECT_EQ(BuildImage(LoadSettings(image)), image);
}

// What a load makes of one changed field of DeviceImage().
struct LoadCase {
    const char* name;
    // Applied to a fresh DeviceImage() before the load.
    std::function<void(ParameterImage&)> change;
    std::function<void(Settings&)> expect;  // applied to DeviceSettings()
};

TEST(ImageMappingTest, EdgeCasesOfLoading) {
    // The settings before the load hold other rates, of which only the unused pair stays.
    Settings before = DeviceSettings();
    // These rates differ from DeviceImage's, and these timing words are nonzero. The custom case
    // can then show that the rates survive from `before`, and the standard cases that the timing
    // words do.
    before.arbitrationRate = ArbitrationRate::Reserved5;
    before.dataRate = DataRate::R100K;
    before.arbitrationTiming = 0x12345678;
    before.dataTiming = 0x9ABCDEF0;
    const LoadCase cases[] = {
        {"the CAN ID loads unmasked whatever the frame type",
         [](ParameterImage& i) {
             // The load keeps all 32 bits even for a standard frame; only BuildImage and AsWritten
             // mask the identifier to 0x7FF.
             i.Set(field::CANID, 0xFFFFFFFF);
             i.Set(field::CANFrameType, 0);
         },
         [](Settings& s) {
             s.canId = 0xFFFFFFFF;
             s.canFrameType = FrameType::Standard;
         }},
        {"any nonzero byte ticks",
         [](ParameterImage& i) {
             i.Set(field::CANFrameInfoEnable, 0);
             // 0x80 counts as ticked just as 1 does, and the cleared CANFrameInfoEnable shows a
             // zero byte unticks.
             i.Set(field::CANIDInfoEnable, 0x80);
         },
         [](Settings& s) {
             s.canFrameInfoForwarding = false;
             s.canIdForwarding = true;
         }},
        {"custom bit timing leaves the standard rates as they were",
         [](ParameterImage& i) {
             // A BaudrateCustom byte of 2 also selects custom timing; any nonzero value does.
             i.Set(field::BaudrateCustom, 2);
             i.Set(field::BaudrateA, 0xA);
             i.Set(field::BaudrateB, 0xB0000000);
         },
         [](Settings& s) {
             s.customBitTiming = true;
             s.arbitrationTiming = 0xA;
             s.dataTiming = 0xB0000000;
             // Under custom timing the load does not read the rate indexes, so the rates from
             // `before` stay.
             s.arbitrationRate = ArbitrationRate::Reserved5;
             s.dataRate = DataRate::R100K;
         }},
    };
    for (const LoadCase& each : cases) {
        SCOPED_TRACE(each.name);
        ParameterImage image = DeviceImage();
        each.change(image);
        Settings expected = DeviceSettings();
        // DeviceImage uses standard rates, so the load keeps the timing words from `before`; each
        // case's expect may overwrite them.
        expected.arbitrationTiming = before.arbitrationTiming;
        expected.dataTiming = before.dataTiming;
        each.expect(expected);
        // The two-argument load fills the image's values in over `before`, which is where the pair
        // of rates not in use comes from.
        EXPECT_EQ(LoadSettings(image, before), expected);
    }
}

// What a build makes of changed settings.
struct BuildCase {
    const char* name;
    std::function<void(Settings&)> change;
    // Called with the built image; Expect, ExpectRates and ExpectDirections return such checks,
    // and a lambda serves when two fields must be checked.
    test::ImageCheck check;
};

TEST(ImageMappingTest, EdgeCasesOfBuilding) {
    const BuildCase cases[] = {
        {"the CAN ID of a standard frame",
         [](Settings& s) {
             // 0xFFFFFFFF masked to the eleven bits of a standard identifier is 0x7FF.
             s.canId = 0xFFFFFFFF;
             s.canFrameType = FrameType::Standard;
         },
         Expect(field::CANID, 0x7FF)},
        {"the CAN ID of an extended frame",
         [](Settings& s) {
             s.canId = 0xFFFFFFFF;
             s.canFrameType = FrameType::Extended;
         },
         Expect(field::CANID, 0x1FFFFFFF)},
        {"the CAN ID of a frame type beyond the list",
         [](Settings& s) {
             // A frame type outside the list masks like an extended frame, to 29 bits
             // (0x1FFFFFFF), while its byte is written as given, 0xFF.
             s.canId = 0xFFFFFFFF;
             s.canFrameType = static_cast<FrameType>(0xFF);
         },
         [](const ParameterImage& image) {
             EXPECT_EQ(image.Get(field::CANID), 0x1FFFFFFFu);
             EXPECT_EQ(image.Get(field::CANFrameType), 0xFF);
         }},
        {"custom bit timing",
         [](Settings& s) {
             s.customBitTiming = true;
             s.arbitrationTiming = 0x00050B2E;
             s.dataTiming = 0xFFFFFFFF;
         },
         [](const ParameterImage& image) {
             EXPECT_EQ(image.Get(field::BaudrateCustom), 1);
             // The two custom words are written, and both rate index bytes go to zero.
             ExpectRates(0x00050B2E, 0xFFFFFFFF, 0, 0)(image);
         }},
        {"standard rates leave the custom words zero",
         [](Settings& s) { s.arbitrationTiming = 0x1234; }, ExpectRates(0, 0, 7, 12)},
        {"both directions", [](Settings& s) { s.switchRoute = SwitchRoute::BothWays; },
         ExpectDirections(1, 1)},
        {"serial to CAN only", [](Settings& s) { s.switchRoute = SwitchRoute::SerialToCanOnly; },
         ExpectDirections(0, 1)},
        {"CAN to serial only", [](Settings& s) { s.switchRoute = SwitchRoute::CanToSerialOnly; },
         ExpectDirections(1, 0)},
        {"a route beyond the list",
         [](Settings& s) { s.switchRoute = static_cast<SwitchRoute>(0xFF); },
         ExpectDirections(1, 0)},
    };
    for (const BuildCase& each : cases) {
        SCOPED_TRACE(each.name);
        Settings settings = DeviceSettings();
        each.change(settings);
        each.check(BuildImage(settings));
    }
}

// One filter slot as raw image values; frameType is a plain byte so a slot can hold a type outside
// the list.
struct Slot {
    uint8_t port;
    uint8_t frameType;
    uint32_t first;
    uint32_t last;
};

// The count is set apart from the slots given, so an image can state more or fewer entries than it
// fills. Slots past slots.size() keep DeviceImage's bytes.
ParameterImage ImageWithFilters(const std::vector<Slot>& slots, uint8_t count, uint8_t enable = 1) {
    ParameterImage image = DeviceImage();
    image.Set(field::FilterEnable, enable);
    for (size_t i = 0; i < slots.size(); ++i) {
        image.Set(field::FilterPort[i], slots[i].port);
        image.Set(field::FilterFrameType[i], slots[i].frameType);
        image.Set(field::FilterStartID[i], slots[i].first);
        image.Set(field::FilterEndID[i], slots[i].last);
    }
    image.Set(field::FilterCount, count);
    return image;
}

// Sixteen full slots of every port and frame type, entry i with the identifiers i to i + 0x10.
std::vector<Slot> SixteenSlots() {
    // Ports cycle 0 to 3 and frame types 0 and 1. Entry 15 is port 3, extended, 0xF to 0x1F, which
    // the count test expects as the last entry loaded.
    std::vector<Slot> slots;
    for (uint32_t i = 0; i < FILTER_SLOTS; ++i) {
        slots.push_back({static_cast<uint8_t>(i % 4), static_cast<uint8_t>(i % 2), i, i + 0x10});
    }
    return slots;
}

// The third slot is reversed and has frame type 7, and the fourth has port 255; the load keeps all
// of them. Type byte 7 stays as FrameType(7), while byte 1 reads as Extended.
TEST(FilterMappingTest, EntriesLoadAsTheDeviceSentThem) {
    const ParameterImage image = ImageWithFilters({{0, 0, 0x100, 0x1FF},
                                                   {1, 1, 0x18FF0000, 0x18FF00FF},
                                                   {3, 7, 0xFFFFFFFF, 0x80000000},
                                                   {255, 1, 3, 4}},
                                                  4);
    const Settings settings = LoadSettings(image);
    EXPECT_TRUE(settings.filtersEnabled);
    const std::vector<FilterEntry> expected = {
        {0, FrameType::Standard, 0x100, 0x1FF},
        {1, FrameType::Extended, 0x18FF0000, 0x18FF00FF},
        {3, static_cast<FrameType>(7), 0xFFFFFFFF, 0x80000000},
        {255, FrameType::Extended, 3, 4}};
    EXPECT_EQ(settings.filters, expected);
    // The build writes back the same bytes, including the raw frame type and the reversed range.
    EXPECT_EQ(BuildImage(settings), image) << "identifiers most significant byte first";
}

TEST(FilterMappingTest, AnyNonzeroFlagEnablesAndOnlyCountedEntriesLoad) {
    const std::vector<Slot> slots = SixteenSlots();
    // The flag reads as a tick: 0 disables, 0x80 enables like 1.
    EXPECT_FALSE(LoadSettings(ImageWithFilters(slots, 2, 0)).filtersEnabled);
    EXPECT_TRUE(LoadSettings(ImageWithFilters(slots, 2, 0x80)).filtersEnabled);
    // Only the first count slots load, here two of sixteen held; a count of zero gives an empty
    // list.
    EXPECT_EQ(LoadSettings(ImageWithFilters(slots, 2)).filters.size(), 2u);
    EXPECT_TRUE(LoadSettings(ImageWithFilters(slots, 0)).filters.empty());
}

TEST(FilterMappingTest, ACountBeyondTheSlotsLoadsTheSixteenHeld) {
    for (const uint8_t count : {17, 40, 255}) {
        SCOPED_TRACE(count);
        // A stated count of 17, 40 or 255 still loads only the sixteen slots, yet
        // StatedFilterCount reports the byte as the device sent it.
        const ParameterImage image = ImageWithFilters(SixteenSlots(), count);
        const Settings settings = LoadSettings(image);
        ASSERT_EQ(settings.filters.size(), FILTER_SLOTS);
        EXPECT_EQ(settings.filters.back(), (FilterEntry{3, FrameType::Extended, 0xF, 0x1F}));
        EXPECT_EQ(StatedFilterCount(image), count);
    }
}

TEST(FilterMappingTest, UnusedSlotsAreZeroAndMoreEntriesThanSlotsAreRefused) {
    Settings settings = DeviceSettings();
    // With no filters the build writes count 0 and zero slots, which DeviceImage already holds.
    EXPECT_EQ(BuildImage(settings), DeviceImage()) << "an empty list stores count 0, slots 0";
    settings.filters.assign(2, {1, FrameType::Standard, 1, 2});
    const ParameterImage image = BuildImage(settings);
    EXPECT_EQ(image.Get(field::FilterCount), 2);
    // Slots past the count are written as zero.
    for (size_t i = 2; i < FILTER_SLOTS; ++i) {
        EXPECT_EQ(image.Get(field::FilterStartID[i]), 0u) << i;
    }
    settings.filters.assign(FILTER_SLOTS + 1, {1, FrameType::Standard, 1, 2});
    // Seventeen entries do not fit the slots, so the build throws out_of_range.
    EXPECT_THROW(BuildImage(settings), std::out_of_range);
}

// Whatever a device sends, the load takes it and a build of what it took succeeds.
TEST(ImageMappingTest, EveryByteValueAtEveryOffsetLoadsAndBuilds) {
    // The base has all sixteen slots in use, so every slot byte takes part. Each of the 256 values
    // at each offset must load to at most FILTER_SLOTS entries, and the build must not throw.
    const ParameterImage base = ImageWithFilters(SixteenSlots(), 16);
    for (size_t offset = 0; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        for (int value = 0; value <= 0xFF; ++value) {
            ParameterImage image = base;
            image[offset] = static_cast<uint8_t>(value);
            const Settings settings = LoadSettings(image);
            ASSERT_LE(settings.filters.size(), FILTER_SLOTS);
            BuildImage(settings);
        }
    }
}

// What a file or a comparison shows for the settings a write would send.
TEST(ImageMappingTest, AsWrittenIsWhatTheDeviceWouldHoldWithTheOtherPairOfRatesKept) {
    // Settings loaded from an image already hold only what a write would send, so AsWritten
    // changes nothing.
    Settings loaded = LoadSettings(DeviceImage());
    EXPECT_EQ(AsWritten(loaded), loaded) << "settings of an image are already as written";

    // Only canId is masked, to 0x7FF for a standard frame. The rate left unused by custom timing
    // and the reversed range on port 9 stay as they are.
    Settings wide;
    wide.canId = 0xFFFFFFFF;
    wide.canFrameType = FrameType::Standard;
    wide.customBitTiming = true;
    wide.arbitrationRate = ArbitrationRate::R125K;
    wide.filters = {{9, FrameType::Extended, 0x300, 0x200}};
    Settings expected = wide;
    expected.canId = 0x7FF;
    EXPECT_EQ(AsWritten(wide), expected)
        << "only the identifier is masked; the unused pair and the filters stay as they are";
}

TEST(ImageMappingTest, BytesNoSettingCarriesAreNamedByOffset) {
    // The offsets listed are those whose byte a build of the loaded settings would not reproduce.
    EXPECT_EQ(BytesNotCarried(DeviceImage()), std::vector<size_t>{});
    EXPECT_EQ(BytesNotCarried(CustomTimingImage()), std::vector<size_t>{});
    ParameterImage image = DeviceImage();
    image[15] = 1;                                  // reserved
    image.Set(field::CANFrameInfoEnable, 2);        // ticked, but not as a write ticks
    image.Set(field::FixedOne33, 0);                // a fixed byte
    image.Set(field::BaudrateA, 0x00000100);        // the unused pair
    image.Set(field::FilterStartID[15], 0x000001);  // a slot beyond the count
    EXPECT_EQ(BytesNotCarried(image), (std::vector<size_t>{15, 33, 131, 217, 226}));
    // Nothing before the settings counts: the device fills it.
    image = DeviceImage();
    // VendorID lies before the settings bytes and is not checked.
    image.Set(field::VendorID, 0xFFFF);
    EXPECT_EQ(BytesNotCarried(image), std::vector<size_t>{});
}

}  // namespace
}  // namespace veltrix::settings
