// Waiting for the bytes a port took to leave it: the same everywhere, given the driver's count.
#include <algorithm>
#include <thread>

#include "channel/SerialPort.h"
#include "channel/WriteDeadline.h"

namespace vci {

bool SerialPort::WaitSent() const {
    for (;;) {
        uint32_t queued = 0;
        if (!QueuedOutput(queued)) {
            return false;
        }
        if (queued == 0) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= sentBy_) {
            return false;
        }
        // The queued bytes' own time on the line, then a look again.
        std::this_thread::sleep_until(std::min(sentBy_, now + LineTime(queued)));
    }
}

}  // namespace vci
