// The image's layout, both byte orders, and the checksum.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "protocol/ParameterImage.h"

namespace veltrix::protocol {
namespace {

using namespace field;

// The layout's own check (every byte in one field, in order) runs when it compiles; here, that a
// byte is found in the field that holds it. Reserved fields are left out: a new setting takes its
// bytes from one.
TEST(ParameterImageTest, EachByteIsFoundInTheFieldThatHoldsIt) {
    // One byte from several parts of the image, from the checksum at byte 0 up to byte 239, the
    // last one.
    const std::pair<size_t, std::string_view> bytes[] = {
        {0, "Checksum"},        {14, "SerialNumber"}, {35, "FilterEnable"},
        {131, "FilterStartID"}, {197, "UARTMode"},    {239, "CANFrameInterval"},
    };
    for (const auto& [offset, name] : bytes) {
        EXPECT_EQ(FieldAt(offset).name, name) << "byte " << offset;
    }
    // The image holds bytes 0 to PARAMETER_IMAGE_SIZE - 1; asking for the field at the size itself
    // throws instead of reading past the layout.
    EXPECT_THROW(FieldAt(PARAMETER_IMAGE_SIZE), std::out_of_range);
}

// One field's encoding with its type erased, so that fields one, two and four bytes wide fit in
// one table; value is held as uint32_t whatever the field's width.
struct Encoding {
    const char* name;
    std::function<void(ParameterImage&)> set;
    std::function<uint32_t(const ParameterImage&)> get;
    uint32_t value;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// The setter narrows the value to the field's own type T before storing it, and the getter widens
// what it reads back to uint32_t for the comparison.
template <typename T>
Encoding EncodingOf(const char* name, Field<T> field, uint32_t value, size_t offset,
                    std::vector<uint8_t> bytes) {
    return {name,
            [=](ParameterImage& image) { image.Set(field, static_cast<T>(value)); },
            [=](const ParameterImage& image) { return image.Get(field); },
            value,
            offset,
            std::move(bytes)};
}

TEST(ParameterImageTest, EachFieldIsStoredAtItsOffsetInItsByteOrder) {
    // Of the fields tested here, those from VendorID through FilterEndID are stored most
    // significant byte first (VendorID 0x1A2B is 1A 2B at byte 1), while CANID, the baud rates and
    // the frame intervals are stored least significant byte first. Array elements step by their
    // width: FilterStartID[15] is at 68 + 15 × 4 = 128.
    const Encoding encodings[] = {
        EncodingOf("VendorID", VendorID, 0x1A2B, 1, {0x1A, 0x2B}),
        EncodingOf("ProductType", ProductType, 0x0100, 3, {0x01, 0x00}),
        EncodingOf("HardwareVersion", HardwareVersion, 258, 7, {0x01, 0x02}),
        EncodingOf("FirmwareVersion", FirmwareVersion, 0xBEEF, 9, {0xBE, 0xEF}),
        EncodingOf("SerialNumber[3]", SerialNumber[3], 0xCD, 14, {0xCD}),
        EncodingOf("FilterPort[15]", FilterPort[15], 3, 51, {0x03}),
        EncodingOf("FilterFrameType[1]", FilterFrameType[1], 1, 53, {0x01}),
        EncodingOf("FilterStartID[0]", FilterStartID[0], 0x123, 68, {0x00, 0x00, 0x01, 0x23}),
        EncodingOf("FilterStartID[15]", FilterStartID[15], 0x1FFFFFFF, 128,
                   {0x1F, 0xFF, 0xFF, 0xFF}),
        EncodingOf("FilterEndID[1]", FilterEndID[1], 0x18FF00FE, 136, {0x18, 0xFF, 0x00, 0xFE}),
        EncodingOf("FilterCount", FilterCount, 16, 196, {0x10}),
        EncodingOf("CANID", CANID, 0x123, 204, {0x23, 0x01, 0x00, 0x00}),
        EncodingOf("BaudrateA", BaudrateA, 0x00050B2E, 216, {0x2E, 0x0B, 0x05, 0x00}),
        EncodingOf("BaudrateB", BaudrateB, 0x00008207, 220, {0x07, 0x82, 0x00, 0x00}),
        EncodingOf("CANIDLen", CANIDLen, 4, 229, {0x04}),
        EncodingOf("UARTFrameInterval", UARTFrameInterval, 0xFFFFFFFF, 232,
                   {0xFF, 0xFF, 0xFF, 0xFF}),
        EncodingOf("CANFrameInterval", CANFrameInterval, 0x12345678, 236, {0x78, 0x56, 0x34, 0x12}),
    };
    for (const Encoding& encoding : encodings) {
        ParameterImage image;
        encoding.set(image);
        // The expected image is a default one, all zero, with only this field's own bytes written.
        ParameterImage expected;
        for (size_t i = 0; i < encoding.bytes.size(); ++i) {
            expected[encoding.offset + i] = encoding.bytes[i];
        }
        // Comparing whole images catches a write in the wrong byte order, at the wrong offset, or
        // spilling into a neighbouring field.
        EXPECT_EQ(image, expected) << encoding.name << " touches other bytes or the wrong ones";
        EXPECT_EQ(encoding.get(image), encoding.value) << encoding.name;
    }
}

TEST(ParameterImageTest, NothingBeyondTheImageCanBeReached) {
    ParameterImage image;
    // An array index of FILTER_SLOTS or more throws. So does a field whose last byte would lie
    // past the image, such as a 4-byte field starting at size - 3, which would end one byte beyond
    // it.
    EXPECT_THROW(FilterStartID[FILTER_SLOTS], std::out_of_range);
    EXPECT_THROW(FilterPort[FILTER_SLOTS], std::out_of_range);
    EXPECT_THROW(image[PARAMETER_IMAGE_SIZE], std::out_of_range);
    EXPECT_THROW(image.Get(Field<uint32_t>{PARAMETER_IMAGE_SIZE - 3}), std::out_of_range);
    EXPECT_THROW(image.Set(Field<uint16_t>{PARAMETER_IMAGE_SIZE - 1}, 0), std::out_of_range);
}

struct ChecksumCase {
    const char* name;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // all others 0
    uint8_t checksum;
};

ParameterImage ImageWith(const std::vector<std::pair<size_t, uint8_t>>& bytes) {
    ParameterImage image;
    for (const auto& [offset, value] : bytes) {
        image[offset] = value;
    }
    return image;
}

TEST(ParameterImageTest, ChecksumIsTheInvertedSumOfTheNibblesOfBytes1To239) {
    std::vector<std::pair<size_t, uint8_t>> allFF;
    for (size_t offset = 1; offset < PARAMETER_IMAGE_SIZE; ++offset) {
        allFF.emplace_back(offset, 0xFF);
    }
    // The checksum adds both nibbles of each byte from 1 to 239 and keeps the inverted low 8 bits:
    // 0x12 and 0x34 give 1+2+3+4 = 10, and ~0x0A is 0xF5. 239 bytes of 0xFF give 239 × 30 = 7170,
    // which is 2 modulo 256, so the checksum is 0xFD.
    const ChecksumCase cases[] = {
        {"all zero", {}, 0xFF},
        {"0x12 0x34", {{1, 0x12}, {2, 0x34}}, 0xF5},
        {"all 0xFF", allFF, 0xFD},
        {"byte 0 is not summed", {{0, 0x77}}, 0xFF},
        {"last byte is summed", {{239, 0x21}}, 0xFC},
    };
    for (const ChecksumCase& checksumCase : cases) {
        ParameterImage image = ImageWith(checksumCase.bytes);
        EXPECT_EQ(ParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE), checksumCase.checksum)
            << checksumCase.name;
        // Byte 0 is left out of the sum, so storing the checksum there does not change it, and the
        // check then passes.
        image[0] = checksumCase.checksum;
        EXPECT_TRUE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE))
            << checksumCase.name;
    }
}

TEST(ParameterImageTest, ZeroImageFailsTheCheckAndNibbleSwapsGoUnnoticed) {
    ParameterImage image;
    // An all-zero image holds 0 in byte 0 while its checksum is 0xFF, so it fails the check; a
    // length of 0 is refused as well.
    EXPECT_FALSE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    EXPECT_FALSE(CheckParameterChecksum(image.Data(), 0));

    image = ImageWith({{0, 0xF5}, {1, 0x12}, {2, 0x34}});
    ASSERT_TRUE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    // Changing 0x12 to 0x21 keeps the same nibbles, so the sum and the check are unchanged;
    // changing 0x34 to 0x35 adds one to the sum and is caught.
    image[1] = 0x21;
    EXPECT_TRUE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
    image[2] = 0x35;
    EXPECT_FALSE(CheckParameterChecksum(image.Data(), PARAMETER_IMAGE_SIZE));
}

}  // namespace
}  // namespace veltrix::protocol
