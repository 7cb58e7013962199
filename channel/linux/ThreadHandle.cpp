#include "channel/ThreadHandle.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace vci {

namespace {

// Within the normal scheduling class: needs no privilege to ask, and harms nothing if refused.
constexpr int kReaderNice = -5;

void* RunCall(void* call) {
    const auto* started = static_cast<const ThreadHandle::Call*>(call);
    started->entry(started->argument);
    return nullptr;
}

}  // namespace

bool ThreadHandle::Start(Entry entry, int32_t argument) {
    call_ = {entry, argument};
    const int refused = ::pthread_create(&thread_, nullptr, &RunCall, &call_);
    started_ = refused == 0;
    if (!started_) {
        errno = refused;
    }
    return started_;
}

void ThreadHandle::Join() {
    if (started_) {
        ::pthread_join(thread_, nullptr);
        started_ = false;
    }
}

void RaiseCurrentThreadPriority() {
    [[maybe_unused]] const int refused = ::setpriority(PRIO_PROCESS, ::gettid(), kReaderNice);
}

}  // namespace vci
