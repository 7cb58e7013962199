// Between the channel table's integer handles and Windows' HANDLE.
#pragma once

#include "channel/NativeTypes.h"

namespace vci {

inline HANDLE AsHandle(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

inline NativeHandle FromHandle(HANDLE handle) {
    return reinterpret_cast<NativeHandle>(handle);
}

}  // namespace vci
