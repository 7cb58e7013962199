// What the simulated device answers and stores, with and without faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "protocol/Requests.h"
#include "settings/ImageMapping.h"
#include "settings/SettingValues.h"
#include "sim/DeviceModel.h"

namespace veltrix::sim {
namespace {

using namespace protocol;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Copies all PARAMETER_IMAGE_SIZE bytes so the image can be compared directly with transmission
// bytes.
Bytes BytesOf(const ParameterImage& image) {
    return {image.Data(), image.Data() + PARAMETER_IMAGE_SIZE};
}

// Joins the bytes of the transmissions in order and drops their delays, for faults where only
// content matters.
Bytes Concatenated(const std::vector<Transmission>& transmissions) {
    Bytes all;
    for (const Transmission& transmission : transmissions) {
        all.insert(all.end(), transmission.bytes.begin(), transmission.bytes.end());
    }
    return all;
}

// Settings a tool might write: every byte from 15 on differs from the factory's.
ParameterImage WrittenImage() {
    // Offsets below 15 are left as a default-constructed image holds them.
    ParameterImage image;
    for (size_t offset = 15; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        // The bitwise complement makes every byte differ from the factory's, since ~x never equals
        // x.
        image[offset] = static_cast<uint8_t>(~FactoryImage()[offset]);
    }
    // The checksum is set last so it covers the final bytes.
    image.Set(field::Checksum, ParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    return image;
}

TEST(DeviceModelTest, FactoryImageIsValidForEveryListAndChecksummed) {
    using namespace field;
    const ParameterImage image = FactoryImage();
    EXPECT_TRUE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    // Every setting within its list or range, and every byte one that a write could have made.
    for (const settings::KeyedValue& each : settings::ValuesOf(settings::LoadSettings(image))) {
        // A RawValue would mean a byte that no list or range accounts for.
        EXPECT_FALSE(std::holds_alternative<settings::RawValue>(each.value)) << each.key;
    }
    EXPECT_EQ(settings::BytesNotCarried(image), std::vector<size_t>{});
    for (const settings::FilterEntry& range : settings::LoadSettings(image).filters) {
        EXPECT_LE(range.first, range.last);
    }
    EXPECT_NE(image.Get(VendorID), 0);
    EXPECT_NE(image.Get(FirmwareVersion), 0);
}

TEST(DeviceModelTest, KeepsItsChecksumRightFromTheStart) {
    ParameterImage image = FactoryImage();
    // Byte 0 is the one the wrong-checksum fault alters. Whatever it holds, the model is expected
    // to keep an image whose checksum checks.
    image[0] ^= 0x55;
    DeviceModel device(image);
    EXPECT_TRUE(CheckParameterChecksum(device.Image().Data(), PARAMETER_IMAGE_SIZE));
}

struct ReadFaultCase {
    const char* name;
    Faults faults;
    // The transmissions a faultless reply `image` becomes.
    std::function<std::vector<Transmission>(const Bytes& image)> expected;
};

TEST(DeviceModelTest, ReadIsAnsweredWithTheImageAsEachFaultShapesIt) {
    const ReadFaultCase cases[] = {
        {"none",
         {},
         [](const Bytes& image) {
             return std::vector<Transmission>{{0ms, image}};
         }},
        {"short",
         {.shortLength = 100},
         [](const Bytes& image) {
             // A short reply sends only the first 100 bytes, at once.
             return std::vector<Transmission>{{0ms, {image.begin(), image.begin() + 100}}};
         }},
        {"wrong checksum",
         {.wrongChecksum = true},
         [](Bytes image) {
             image[0] = static_cast<uint8_t>(~image[0]);
             return std::vector<Transmission>{{0ms, image}};
         }},
        {"late",
         {.lateMs = 700},
         [](const Bytes& image) {
             return std::vector<Transmission>{{700ms, image}};
         }},
        {"late from byte 100",
         {.lateMs = 700, .lateFromByte = 100},
         [](const Bytes& image) {
             // The reply is split at byte 100: the head goes at once and the rest follows after
             // the 700 ms delay. Example: with lateFromByte 100 and lateMs 700, bytes 0 to 99 go
             // at 0 ms and bytes 100 onward at 700 ms.
             return std::vector<Transmission>{{0ms, {image.begin(), image.begin() + 100}},
                                              {700ms, {image.begin() + 100, image.end()}}};
         }},
    };
    for (const ReadFaultCase& readCase : cases) {
        // Each case gets a fresh device, so neither faults nor state carry over between cases.
        DeviceModel device(FactoryImage());
        device.SetFaults(readCase.faults);
        const auto transmissions = device.Handle(ReadRequest{0, 0}).transmissions;
        const auto expected = readCase.expected(BytesOf(FactoryImage()));
        ASSERT_EQ(transmissions.size(), expected.size()) << readCase.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(transmissions[i].delay, expected[i].delay) << readCase.name;
            EXPECT_EQ(transmissions[i].bytes, expected[i].bytes) << readCase.name;
        }
    }

    DeviceModel device(FactoryImage());
    device.SetFaults({.extraBytes = 30, .strayBytes = 20});
    const Bytes noisy = Concatenated(device.Handle(ReadRequest{0, 0}).transmissions);
    // Stray bytes come before the image and extra bytes after it, so the image starts at offset
    // 20. The slice from 20 to 260 therefore takes a 240-byte image.
    ASSERT_EQ(noisy.size(), 20u + PARAMETER_IMAGE_SIZE + 30u);
    EXPECT_EQ(Bytes(noisy.begin() + 20, noisy.begin() + 260), BytesOf(FactoryImage()));

    // SetFaults replaces the earlier faults rather than adding to them, since the expected size
    // counts only the 7 inserted bytes.
    device.SetFaults({.insertedBytes = 7, .insertedAt = 50});
    const Bytes split = Concatenated(device.Handle(ReadRequest{0, 0}).transmissions);
    ASSERT_EQ(split.size(), PARAMETER_IMAGE_SIZE + 7u);
    const Bytes image = BytesOf(FactoryImage());
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 50, split.begin()));
    // The first 50 bytes are in place, 7 inserted bytes follow, and the rest of the image resumes
    // at 50 + 7 = 57.
    EXPECT_TRUE(std::equal(image.begin() + 50, image.end(), split.begin() + 57));
}

TEST(DeviceModelTest, WriteStoresTheSettingsAndKeepsItsOwnIdentity) {
    DeviceModel device(FactoryImage());
    const ParameterImage written = WrittenImage();
    // A plain write gets no reply.
    EXPECT_TRUE(device.Handle(WriteRequest{0, written}).transmissions.empty());

    const ParameterImage& stored = device.Image();
    // Offsets 1 to 14 keep the device's own bytes and offsets from 15 take the written ones.
    // Offset 0 is skipped; the checksum check below stands in for it.
    for (size_t offset = 1; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        EXPECT_EQ(stored[offset], offset < 15 ? FactoryImage()[offset] : written[offset])
            << "offset " << offset;
    }
    EXPECT_TRUE(CheckParameterChecksum(stored.Data(), PARAMETER_IMAGE_SIZE));
    // A read after the write returns exactly the stored bytes.
    EXPECT_EQ(BytesOf(stored), Concatenated(device.Handle(ReadRequest{0, 0}).transmissions));
}

// An adapter that is not ready when it appears: its first answer comes late, whole, and every
// later one on time.
TEST(DeviceModelTest, LateFirstReplyIsTheOnlyLateOne) {
    DeviceModel device(FactoryImage());
    device.SetFaults({.lateFirstMs = 800});
    // Only the first reply carries the 800 ms delay; the second comes at 0 ms.
    const auto first = device.Handle(ReadRequest{0, 0}).transmissions;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].delay, 800ms);
    EXPECT_EQ(first[0].bytes, BytesOf(FactoryImage()));
    const auto second = device.Handle(ReadRequest{0, 0}).transmissions;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].delay, 0ms);
}

TEST(DeviceModelTest, WriteFaultsChangeWhatIsStoredOrAnswered) {
    const ParameterImage written = WrittenImage();
    {
        DeviceModel device(FactoryImage());
        device.SetFaults({.ignoreWrites = true});
        device.Handle(WriteRequest{0, written});
        // With writes ignored, the stored image stays byte for byte the factory's.
        EXPECT_EQ(device.Image(), FactoryImage());
    }
    {
        DeviceModel device(FactoryImage());
        device.SetFaults({.alterOffset = 120});
        device.Handle(WriteRequest{0, written});
        // Only byte 120 is stored one higher than written, with the cast wrapping 0xFF to 0x00.
        // The checksum is still expected to check, so it must be recomputed after the alteration.
        EXPECT_EQ(device.Image()[120], static_cast<uint8_t>(written[120] + 1));
        EXPECT_EQ(device.Image()[119], written[119]);
        EXPECT_EQ(device.Image()[121], written[121]);
        EXPECT_TRUE(CheckParameterChecksum(device.Image().Data(), PARAMETER_IMAGE_SIZE));
    }
    {
        DeviceModel device(FactoryImage());
        device.SetFaults({.newInfoAfterWrite = true});
        const uint16_t firmware = FactoryImage().Get(field::FirmwareVersion);
        device.Handle(WriteRequest{0, written});
        device.Handle(WriteRequest{0, written});
        // Each of the two writes raises the firmware version by one, and the written settings are
        // still stored.
        EXPECT_EQ(device.Image().Get(field::FirmwareVersion), firmware + 2);
        EXPECT_EQ(device.Image()[200], written[200]);
        EXPECT_TRUE(CheckParameterChecksum(device.Image().Data(), PARAMETER_IMAGE_SIZE));
    }
    {
        DeviceModel device(FactoryImage());
        device.SetFaults({.answerWrites = true});
        const auto transmissions = device.Handle(WriteRequest{3, written}).transmissions;
        ASSERT_EQ(transmissions.size(), 1u);
        const auto request = MakeWriteRequest(3, written);
        // The reply echoes the very bytes MakeWriteRequest builds for address 3, and the write is
        // still stored.
        EXPECT_EQ(transmissions[0].bytes, Bytes(request.begin(), request.end()));
        EXPECT_EQ(device.Image()[200], written[200]);
    }
}

TEST(DeviceModelTest, RejectedWritesAndNoiseChangeNothingAndGetNoAnswer) {
    DeviceModel device(FactoryImage());
    device.SetFaults({.answerWrites = true});
    // Even with answerWrites on, a rejected write and ignored bytes get no reply and leave the
    // image as it was.
    EXPECT_TRUE(device.Handle(RejectedWrite{0, 0x12, 0x34}).transmissions.empty());
    EXPECT_TRUE(device.Handle(IgnoredBytes{9}).transmissions.empty());
    EXPECT_EQ(device.Image(), FactoryImage());
}

}  // namespace
}  // namespace veltrix::sim
