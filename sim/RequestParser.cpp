/*
 * Turns a growing byte buffer into parsed items by testing each offset against the read and write
 * request marks. Feed appends and scans. Expire scans with inputEnded set, so an unfinished
 * request is no longer waited for and its bytes are judged one at a time instead. Scan drops what
 * it has consumed and keeps only the tail that starts an unfinished candidate.
 */
#include "sim/RequestParser.h"

#include <algorithm>

#include "protocol/Requests.h"

namespace veltrix::sim {

namespace {

using namespace protocol;

enum class Match { None, Unfinished, Read, Write, BadWrite };

struct Candidate {
    Match match;
    size_t size;  // bytes the request takes
};

// What the bytes from `at` on hold, judged by their first bytes.
Candidate MatchAt(const uint8_t* at, size_t available) {
    const bool read = at[0] == READ_REQUEST_MARK[0];
    if (!read && at[0] != WRITE_REQUEST_MARK[0]) {
        return {Match::None, 0};
    }
    const auto& mark = read ? READ_REQUEST_MARK : WRITE_REQUEST_MARK;
    const size_t size = read ? READ_REQUEST_SIZE : WRITE_REQUEST_SIZE;
    // A lone first mark byte at the end of the buffer cannot be told from noise yet, so it is
    // Unfinished and Scan stops there to wait for more.
    if (available < mark.size()) {
        return {Match::Unfinished, size};
    }
    if (at[1] != mark[1]) {
        return {Match::None, 0};
    }
    if (available < size) {
        return {Match::Unfinished, size};
    }
    if (read) {
        return {Match::Read, size};
    }
    // Only a write whose full length has come in is checked; a failing image becomes BadWrite
    // rather than being consumed whole.
    const bool intact = CheckParameterChecksum(at + REQUEST_IMAGE_OFFSET, PARAMETER_IMAGE_SIZE);
    return {intact ? Match::Write : Match::BadWrite, size};
}

WriteRequest WriteRequestAt(const uint8_t* at) {
    WriteRequest request{at[REQUEST_PAGE_OFFSET], {}};
    std::copy_n(at + REQUEST_IMAGE_OFFSET, PARAMETER_IMAGE_SIZE, request.image.Data());
    return request;
}

}  // namespace

std::vector<ParsedItem> RequestParser::Feed(std::span<const uint8_t> bytes) {
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    return Scan(false);
}

std::vector<ParsedItem> RequestParser::Expire() {
    return Scan(true);
}

std::vector<ParsedItem> RequestParser::Scan(bool inputEnded) {
    std::vector<ParsedItem> items;
    size_t ignored = 0;
    const auto reportIgnored = [&] {
        if (ignored > 0) {
            items.emplace_back(IgnoredBytes{ignored});
            ignored = 0;
        }
    };

    size_t next = 0;
    while (next < held_.size()) {
        const uint8_t* at = held_.data() + next;
        const Candidate candidate = MatchAt(at, held_.size() - next);
        // Once input has ended, Unfinished falls through to the ignored count, so an abandoned
        // request's bytes are counted one by one.
        if (candidate.match == Match::Unfinished && !inputEnded) {
            break;
        }
        if (candidate.match == Match::Read || candidate.match == Match::Write) {
            reportIgnored();
            if (candidate.match == Match::Read) {
                items.emplace_back(ReadRequest{at[REQUEST_PAGE_OFFSET], at[READ_REQUEST_SIZE - 1]});
            } else {
                items.emplace_back(WriteRequestAt(at));
            }
            next += candidate.size;
            continue;
        }
        if (candidate.match == Match::BadWrite) {
            reportIgnored();
            const uint8_t* image = at + REQUEST_IMAGE_OFFSET;
            // Only one byte is consumed for a rejected write, so a genuine request starting inside
            // its image is still found on later offsets.
            items.emplace_back(RejectedWrite{at[REQUEST_PAGE_OFFSET], image[0],
                                             ParameterChecksum(image, PARAMETER_IMAGE_SIZE)});
        } else {
            ++ignored;
        }
        // Not a request here: the search goes on from the next byte.
        ++next;
    }
    reportIgnored();
    // next stops either at the end or at an unfinished candidate, so held_ keeps exactly that
    // candidate's bytes.
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(next));
    return items;
}

}  // namespace veltrix::sim
