#include "channel/Event.h"

#include <algorithm>
#include <chrono>

#include "channel/win32/Handles.h"

namespace vci {

namespace {

// Returns when one of `events` is signalled or once the steady clock has gone timeoutMs on: a
// Windows wait may end up to a timer tick early.
void WaitForAny(const HANDLE* events, DWORD count, uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        // INFINITE would never end.
        const auto waitMs = static_cast<DWORD>(std::min<int64_t>(left.count(), INFINITE - 1));
        if (::WaitForMultipleObjects(count, events, FALSE, waitMs) != WAIT_TIMEOUT) {
            return;
        }
    }
}

}  // namespace

bool Event::Create() {
    // Manual reset: once signalled it stays so for every waiter, until destroyed.
    const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    handle_ = event != nullptr ? FromHandle(event) : kNoHandle;
    return Exists();
}

void Event::Destroy() {
    if (Exists()) {
        ::CloseHandle(AsHandle(handle_));
        handle_ = kNoHandle;
    }
}

void Event::Signal() const {
    ::SetEvent(AsHandle(handle_));
}

void Event::Wait(uint32_t timeoutMs) const {
    const HANDLE event = AsHandle(handle_);
    WaitForAny(&event, 1, timeoutMs);
}

bool Event::WaitUnless(const Event& cancel, uint32_t timeoutMs) const {
    const HANDLE events[] = {AsHandle(handle_), AsHandle(cancel.handle_)};
    WaitForAny(events, 2, timeoutMs);
    // Both may be signalled, and a wait names only the first.
    return ::WaitForSingleObject(events[1], 0) != WAIT_OBJECT_0;
}

}  // namespace vci
