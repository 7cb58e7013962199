// What the channel layer's platform interfaces are made of on Windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "channel/win32/SlimLock.h"

namespace vci {

// A HANDLE kept as an integer, so that the channel table stays constant-initialised (the
// pointer INVALID_HANDLE_VALUE is no constant expression). The same "none" for ports, whose
// CreateFileA fails with INVALID_HANDLE_VALUE, and for events, whose CreateEventA gives null.
using NativeHandle = intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

using LineSettings = DCB;
using NativeThread = HANDLE;
// Constant-initialised and trivially destructible, as the static tables need.
using Lock = SlimLock;

// The error of a port path that does not fit.
inline constexpr int kPathTooLongError = ERROR_FILENAME_EXCED_RANGE;

}  // namespace vci
