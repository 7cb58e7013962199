// The simulator's parser on requests in one piece, in many pieces, run together, among noise.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "protocol/Requests.h"
#include "sim/DeviceModel.h"
#include "tests/sim/ParsedItemPrinting.h"

namespace veltrix::sim {
namespace {

using namespace protocol;
using Bytes = std::vector<uint8_t>;

// Joins two byte runs; left comes by value, so the result is a new vector and neither argument
// changes.
Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Turns a fixed-size frame, as the request makers return it, into a vector that operator+ can
// join.
template <size_t N>
Bytes Of(const std::array<uint8_t, N>& frame) {
    return {frame.begin(), frame.end()};
}

// One parser takes every piece in turn and keeps what it holds between calls, so a request split
// across pieces is reported with the piece that completes it; items from all calls are joined in
// order.
std::vector<ParsedItem> FeedAll(RequestParser& parser, const std::vector<Bytes>& pieces) {
    std::vector<ParsedItem> items;
    for (const Bytes& piece : pieces) {
        const auto found = parser.Feed(piece);
        items.insert(items.end(), found.begin(), found.end());
    }
    return items;
}

class RequestParserTest : public ::testing::Test {
  protected:
    const ParameterImage image_ = FactoryImage();
    const Bytes requests_ =
        Of(MakeReadRequest(0)) + Of(MakeWriteRequest(2, image_)) + Of(MakeReadRequest(7));
    // Three requests run together: read page 0, write page 2 with the factory image, read page 7.
    const std::vector<ParsedItem> expected_ = {ReadRequest{0, READ_REQUEST_FILLER},
                                               WriteRequest{2, image_},
                                               ReadRequest{7, READ_REQUEST_FILLER}};
};

TEST_F(RequestParserTest, RequestsRunTogetherInOnePieceComeOutInOrder) {
    RequestParser parser;
    EXPECT_EQ(parser.Feed(requests_), expected_);
    EXPECT_EQ(parser.HeldBytes(), 0u);
}

TEST_F(RequestParserTest, RequestsSplitAnywhereComeOutTheSame) {
    // The split goes up to and including the size, so an empty first piece and an empty second
    // piece are both tried.
    for (size_t split = 0; split <= requests_.size(); ++split) {
        RequestParser parser;
        const Bytes first(requests_.begin(), requests_.begin() + split);
        const Bytes second(requests_.begin() + split, requests_.end());
        EXPECT_EQ(FeedAll(parser, {first, second}), expected_) << "split at " << split;
    }
    std::vector<Bytes> singleBytes;
    for (uint8_t byte : requests_) {
        singleBytes.push_back({byte});
    }
    RequestParser parser;
    EXPECT_EQ(FeedAll(parser, singleBytes), expected_);
}

TEST_F(RequestParserTest, NoiseAndHalfMarksAroundRequestsAreIgnored) {
    // Each run of noise comes out as one IgnoredBytes: five before the read, three between, and
    // the trailing byte, which is reported at once rather than held.
    const Bytes stream = Bytes{0x00, 0xCC, 0x01, 0xAA, 0xAA} + Of(MakeReadRequest(1)) +
                         Bytes{0xDD, 0xBB, 0xCC} + Of(MakeWriteRequest(0, image_)) + Bytes{0xBB};
    RequestParser parser;
    EXPECT_EQ(parser.Feed(stream),
              (std::vector<ParsedItem>{IgnoredBytes{5}, ReadRequest{1, READ_REQUEST_FILLER},
                                       IgnoredBytes{3}, WriteRequest{0, image_}, IgnoredBytes{1}}));
}

TEST_F(RequestParserTest, WriteWithAWrongChecksumIsRejectedAndTheSearchGoesOnInsideIt) {
    // A stray mark just before a real write makes a frame whose checksum cannot hold.
    const Bytes stream = Bytes{0xAA, 0xBB} + Of(MakeWriteRequest(0, image_));
    RequestParser parser;
    // A rejected write accounts for its first byte only; the parser looks again from the next
    // byte, so the byte after it is ignored alone and the real write that starts after that is
    // still found.
    const auto items = parser.Feed(stream);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<RejectedWrite>(items[0]));
    // The false frame starts at the stray mark, so its page and checksum fields take the real
    // write's own first two bytes, 0xAA and 0xBB.
    EXPECT_EQ(std::get<RejectedWrite>(items[0]).pageIndex, 0xAA);
    EXPECT_EQ(std::get<RejectedWrite>(items[0]).checksum, 0xBB);
    EXPECT_EQ(items[1], ParsedItem{IgnoredBytes{1}});
    EXPECT_EQ(items[2], (ParsedItem{WriteRequest{0, image_}}));

    ParameterImage corrupt = image_;
    // Flipping one bit at offset 100 leaves the sent checksum byte, image_[0], unchanged but
    // breaks the checksum of the image; RejectedWrite carries both values.
    corrupt[100] ^= 0x01;
    EXPECT_EQ(parser.Feed(Of(MakeWriteRequest(0, corrupt))).front(),
              (ParsedItem{RejectedWrite{0, image_[0], ParameterChecksum(corrupt.Data(), 240)}}));
}

TEST_F(RequestParserTest, UnfinishedRequestIsHeldUntilTheLineGoesQuiet) {
    const Bytes unfinished = Of(MakeWriteRequest(0, image_));
    RequestParser parser;
    // The read request lies inside the span the unfinished write still claims, so nothing comes
    // out and all 13 + 4 = 17 bytes are held.
    EXPECT_TRUE(
        parser.Feed(Bytes(unfinished.begin(), unfinished.begin() + 13) + Of(MakeReadRequest(4)))
            .empty());
    EXPECT_EQ(parser.HeldBytes(), 17u);
    // Expire gives the partial write up as 13 ignored bytes, then finds the read request that was
    // held behind it.
    EXPECT_EQ(parser.Expire(),
              (std::vector<ParsedItem>{IgnoredBytes{13}, ReadRequest{4, READ_REQUEST_FILLER}}));
    EXPECT_EQ(parser.HeldBytes(), 0u);
    EXPECT_EQ(parser.Feed(Of(MakeReadRequest(5))),
              (std::vector<ParsedItem>{ReadRequest{5, READ_REQUEST_FILLER}}));
}

// Every byte is accounted for exactly once, whatever comes: as part of a request, as ignored,
// as the mark of a rejected write, or as held for later.
TEST_F(RequestParserTest, AnyBytesInAnyPiecesAreAccountedForAndHoldingStaysBounded) {
    // A fixed seed draws the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<size_t> pieceSize(0, 600);
    // Marks are made common, so that false and real frames both turn up often.
    const Bytes common = {0xAA, 0xBB, 0xCC, 0xDD};
    RequestParser parser;
    size_t fed = 0;
    size_t accounted = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes piece(pieceSize(random));
        for (uint8_t& value : piece) {
            const int drawn = byte(random);
            // Draws below 128 become one of the four mark bytes, drawn % 4 choosing which, so
            // about half the bytes are marks; the rest keep their value from 128 to 255.
            value = drawn < 128 ? common[drawn % 4] : static_cast<uint8_t>(drawn);
        }
        // Every 50th round ends its piece with the three real requests, which may still fall
        // inside a false frame held from before.
        if (round % 50 == 0) {
            piece = piece + requests_;
        }
        fed += piece.size();
        auto items = parser.Feed(piece);
        // Every 97th round also expires whatever is held, as a quiet line would.
        if (round % 97 == 0) {
            const auto expired = parser.Expire();
            items.insert(items.end(), expired.begin(), expired.end());
        }
        for (const ParsedItem& item : items) {
            accounted += std::visit(
                [](const auto& parsed) -> size_t {
                    using Kind = std::decay_t<decltype(parsed)>;
                    if constexpr (std::is_same_v<Kind, ReadRequest>) {
                        return READ_REQUEST_SIZE;
                    } else if constexpr (std::is_same_v<Kind, WriteRequest>) {
                        return WRITE_REQUEST_SIZE;
                    } else if constexpr (std::is_same_v<Kind, RejectedWrite>) {
                        // Only the first byte of a rejected frame is consumed; the rest is
                        // searched again and accounted for by later items.
                        return 1;
                    } else {
                        return parsed.count;
                    }
                },
                item);
        }
        // Held bytes stay fewer than one write request, however the pieces fall.
        ASSERT_LT(parser.HeldBytes(), WRITE_REQUEST_SIZE);
        // After every round, each byte fed is either in an item or still held.
        ASSERT_EQ(accounted + parser.HeldBytes(), fed) << "round " << round;
    }
}

}  // namespace
}  // namespace veltrix::sim
