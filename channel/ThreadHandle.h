// Starting and joining the threads of the channel layer.
#pragma once

#include <cstdint>

#include "channel/NativeTypes.h"

namespace vci {

// A plain value without destructor: a thread left running at process exit is simply ended.
class ThreadHandle {
  public:
    using Entry = void (*)(int32_t argument);
    // What the new thread runs: entry(argument).
    struct Call {
        Entry entry = nullptr;
        int32_t argument = 0;
    };

    // False, with the system's error set (LastSystemError), when no thread could be started.
    bool Start(Entry entry, int32_t argument);
    void Join();

  private:
    NativeThread thread_{};
    Call call_{};
    bool started_ = false;
};

// Best effort: the reader threads ask for more CPU priority than the window.
void RaiseCurrentThreadPriority();

}  // namespace vci
