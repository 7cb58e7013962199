// A lock for the static channel table and rings: MinGW's and MSVC's std::mutex is neither
// constant-initialised nor trivially destructible, an SRWLOCK taken exclusively is both.
#pragma once

#include <windows.h>

namespace vci {

class SlimLock {
  public:
    constexpr SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    void lock() { ::AcquireSRWLockExclusive(&lock_); }
    bool try_lock() { return ::TryAcquireSRWLockExclusive(&lock_) != 0; }
    void unlock() { ::ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace vci
