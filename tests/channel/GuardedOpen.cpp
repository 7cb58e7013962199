/*
 * Runs VCI_OpenDevice on a thread of its own and polls its `done` flag each millisecond until
 * kPatienceMs has passed. If the open is still running after that, it calls `release` every 50 ms
 * until it ends, then joins and returns the result with `inTime`.
 */
#include "tests/channel/GuardedOpen.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "channel/vci.h"
#include "tests/support/DeviceIo.h"

namespace veltrix::test {

GuardedOpenResult OpenGuarded(int32_t channel, const std::function<void()>& release) {
    std::atomic<bool> done{false};
    int32_t opened = 0;
    // Started from the caller's thread, it sees the caller's mount namespace.
    std::thread opener([&] {
        opened = VCI_OpenDevice(channel);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool inTime = done;
    while (!done) {
        release();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // `opened` is read only after the join, so the opener's write to it is visible here.
    opener.join();
    return {opened, inTime};
}

}  // namespace veltrix::test
