#include "channel/ThreadHandle.h"

#include <process.h>

namespace vci {

namespace {

unsigned __stdcall RunCall(void* call) {
    const auto* started = static_cast<const ThreadHandle::Call*>(call);
    started->entry(started->argument);
    return 0;
}

}  // namespace

bool ThreadHandle::Start(Entry entry, int32_t argument) {
    call_ = {entry, argument};
    // The run-time library's thread start, so that its per-thread state is set up and freed.
    const uintptr_t thread = ::_beginthreadex(nullptr, 0, &RunCall, &call_, 0, nullptr);
    thread_ = reinterpret_cast<HANDLE>(thread);
    started_ = thread != 0;
    return started_;
}

void ThreadHandle::Join() {
    if (started_) {
        ::WaitForSingleObject(thread_, INFINITE);
        ::CloseHandle(thread_);
        started_ = false;
    }
}

void RaiseCurrentThreadPriority() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
}

}  // namespace vci
