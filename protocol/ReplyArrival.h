// Waiting for a reply to arrive in a channel's receive ring.
#pragma once

#include <cstdint>

namespace veltrix::protocol {

// Returns once `count` bytes wait on the channel (true) or `timeoutMs` have passed (false: fewer
// are there). Never polls.
bool AwaitReceived(int32_t channel, uint32_t count, uint32_t timeoutMs);

}  // namespace veltrix::protocol
