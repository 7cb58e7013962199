// Sleeping on a 32-bit word until another thread changes it: a futex on Linux, WaitOnAddress on
// Windows.
#pragma once

#include <atomic>
#include <cstdint>

namespace vci {

// Returns once `word` may no longer hold `value`: woken, after timeoutMs, or for no reason at
// all. The system compares the word again before it sleeps, so a change just before the call
// is never slept through.
void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t value, uint32_t timeoutMs);

// Wakes every thread sleeping on `word`.
void WakeAllWaiting(std::atomic<uint32_t>& word);

// Sleeps until `word` no longer holds `value`; whoever changes it calls WakeAllWaiting(). Used
// instead of std::atomic's wait, which loses wake-ups in MinGW's libstdc++ 12.
inline void WaitUntilChanged(std::atomic<uint32_t>& word, uint32_t value) {
    while (word.load() == value) {
        WaitWhileEqual(word, value, UINT32_MAX);
    }
}

}  // namespace vci
