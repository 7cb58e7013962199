// What the channel layer's platform interfaces are made of on POSIX systems.
#pragma once

#include <pthread.h>
#include <termios.h>

#include <cerrno>
#include <mutex>

namespace vci {

using NativeHandle = int;
inline constexpr NativeHandle kNoHandle = -1;

using LineSettings = termios;
using NativeThread = pthread_t;
// Constant-initialised and trivially destructible, as the static tables need.
using Lock = std::mutex;

// The error of a port path that does not fit.
inline constexpr int kPathTooLongError = ENAMETOOLONG;

}  // namespace vci
