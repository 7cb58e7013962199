#include "channel/PortNames.h"

#include <cstdio>

namespace vci {

bool PortPathFor(const char* deviceName, char* path, size_t size) {
    // Plain "COM1" to "COM9" open only because DOS reserved those names; "COM10" and up need
    // the device namespace, which serves every number alike.
    const int written = std::snprintf(path, size, "\\\\.\\%s", deviceName);
    return written > 0 && static_cast<size_t>(written) < size;
}

}  // namespace vci
