// What the command line needs of the channel layer beyond its six C functions: opening a port
// named by a device path, why an open failed, and where a COM number leads. The channel layer is
// to answer the first two itself (channel/Channels.h); until then they are made here of what it
// has, and this file is the one place to change when it does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/PortArguments.h"

namespace veltrix::cli {

enum class OpenFailure {
    Unexplained,  // the channel layer does not say why
    NotMapped,    // a device path that no COM number leads to
};

struct OpenAttempt {
    std::optional<int32_t> channel{};  // open, when there
    OpenFailure failure = OpenFailure::Unexplained;
};

// Opens the target's port; the caller closes the channel with VCI_CloseDevice.
OpenAttempt OpenPort(const PortTarget& target);

// The entry COM<channel> stands for on this machine ("/dev/ttyUSB0", "$VELTRIX_PORT_DIR/COM3").
std::string ChannelEntry(int32_t channel);

// The COM number whose entry is the same device as `path`, if any.
std::optional<int32_t> ChannelOfDevicePath(const std::string& path);

}  // namespace veltrix::cli
