// A count that one thread raises and others wait on with a time-out: they wake as soon as it
// changes, without polling.
#pragma once

#include <atomic>
#include <cstdint>

namespace vci {

// A plain value, like Event, with nothing to create or destroy.
class ChangeSignal {
  public:
    uint32_t Count() const { return count_.load(); }
    // Raises the count and wakes every waiter.
    void Raise();
    // Returns once the count is no longer `seen`, after timeoutMs, or on a signal: callers look
    // again at what they wait for.
    void WaitChange(uint32_t seen, uint32_t timeoutMs);

  private:
    std::atomic<uint32_t> count_{0};
    std::atomic<uint32_t> waiters_{0};  // so that Raise() makes no system call when none wait
};

}  // namespace vci
