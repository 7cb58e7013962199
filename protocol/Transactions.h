// Reading the device's image and writing a new one, with a read-back check. Both run on the
// calling thread and sleep on it; there is no acknowledgement and no retry. They report nothing
// to people: each returns what happened, for its caller to tell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/ParameterImage.h"
#include "protocol/TransactionView.h"

namespace veltrix::protocol {

// The only page the device has: every front end reads and writes it.
inline constexpr uint8_t DEVICE_PAGE = 0;
// Time the device has to deliver its image after a read request.
inline constexpr uint32_t READ_WAIT_MS = 300;
// Time the device has to store a written image before it is read back.
inline constexpr uint32_t WRITE_WAIT_MS = 1000;
// The read-back is compared from here on: bytes before are the checksum and the device's own
// identity.
inline constexpr size_t VERIFY_OFFSET = 15;

// How long a read waits for its reply. Both take the same bytes; only the time differs.
enum class ReplyWait {
    Full,           // READ_WAIT_MS, whatever arrives meanwhile
    UntilComplete,  // until the whole image is in, READ_WAIT_MS at most
};

// When the device's WRITE_WAIT_MS begins.
enum class StoringFrom {
    RequestTaken,  // as soon as the port has taken the write request
    RequestSent,   // once its last byte has left the port: on a real line, 21 ms later
};

enum class ReadResult {
    Succeeded,       // 240 bytes with a right checksum
    RequestNotSent,  // the port did not take the request
    ShortReply,      // fewer than 240 bytes within the wait
    BadChecksum,     // 240 bytes whose checksum is wrong
};

struct ReadOutcome {
    ReadResult result;
    uint32_t bytesReceived;  // of the reply, at most 240

    bool Succeeded() const { return result == ReadResult::Succeeded; }
};

enum class WriteResult {
    Succeeded,        // the read-back holds what was sent
    RequestNotSent,   // the port did not take the request
    ReadBackFailed,   // the verifying read failed: see readBack
    ReadBackDiffers,  // the read-back differs from what was sent, first at firstDifference
};

struct WriteOutcome {
    WriteResult result;
    ReadOutcome readBack;          // the verifying read, when there was one
    ParameterImage readBackImage;  // what it read
    size_t firstDifference;        // the lowest differing offset, when the read-back differs

    bool Succeeded() const { return result == WriteResult::Succeeded; }
};

// Reads the device's image into `image`. It holds the reply when the read succeeded, the received
// bytes when only the checksum is wrong, and zeros otherwise.
ReadOutcome ReadDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image,
                                ReplyWait wait = ReplyWait::Full);

// Stores the checksum into the image, sends it, waits for the device to store it and reads it
// back, comparing bytes VERIFY_OFFSET to 239. The device always gets its WRITE_WAIT_MS, counted
// from `storingFrom`; `wait` applies to the read-back.
WriteOutcome WriteDeviceParameter(TransactionView& view, uint8_t pageIndex, ParameterImage& image,
                                  ReplyWait wait = ReplyWait::Full,
                                  StoringFrom storingFrom = StoringFrom::RequestTaken);

}  // namespace veltrix::protocol
