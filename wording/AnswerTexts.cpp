/*
 * Turns a read's result into the words both front ends show.
 */
#include "wording/AnswerTexts.h"

namespace veltrix::wording {

std::string ReadOutcomeText(const protocol::ReadOutcome& read) {
    using protocol::ReadResult;
    switch (read.result) {
        case ReadResult::RequestNotSent:
            return "port refused the read request";
        case ReadResult::ShortReply:
            // A reply of zero bytes reads "no answer". A reply of 12 bytes reads "bad reply: 12 of
            // N bytes in time", where N is the image size.
            return read.bytesReceived == 0
                       ? "no answer"
                       : "bad reply: " + std::to_string(read.bytesReceived) + " of " +
                             std::to_string(protocol::PARAMETER_IMAGE_SIZE) + " bytes in time";
        case ReadResult::BadChecksum:
            return "bad reply: wrong checksum";
        case ReadResult::Succeeded:
            break;
    }
    return "read";
}

}  // namespace veltrix::wording
