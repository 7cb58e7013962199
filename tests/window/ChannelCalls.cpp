/*
 * Logs every channel open and close into one process-wide list by wrapping the real calls, using
 * the linker's `__wrap_`/`__real_` naming. An open is logged after it runs, with its result, as
 * "open 3 -> 1". A close is logged before it runs, as "close 3".
 */
#include "tests/window/ChannelCalls.h"

#include <cstdint>

extern "C" {
int32_t __real_VCI_OpenDevice(int32_t channel);
int32_t __real_VCI_CloseDevice(int32_t channel);

int32_t __wrap_VCI_OpenDevice(int32_t channel) {
    const int32_t opened = __real_VCI_OpenDevice(channel);
    veltrix::test::ChannelCalls().push_back("open " + std::to_string(channel) + " -> " +
                                            std::to_string(opened));
    return opened;
}

int32_t __wrap_VCI_CloseDevice(int32_t channel) {
    veltrix::test::ChannelCalls().push_back("close " + std::to_string(channel));
    return __real_VCI_CloseDevice(channel);
}
}

namespace veltrix::test {

std::vector<std::string>& ChannelCalls() {
    // A function-local static, so the list exists from the first wrapped call, whenever that
    // happens.
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace veltrix::test
