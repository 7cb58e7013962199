// What the channel layer's platform interfaces are made of on the platform being built.
#pragma once

#if defined(_WIN32)
#include "channel/win32/NativeTypes.h"
#else
#include "channel/linux/NativeTypes.h"
#endif
