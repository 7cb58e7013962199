// Who else has a device open, found by walking the descriptor tables in /proc.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace vci {

// The port as a descriptor of it shows in /proc.
struct PortIdentity {
    dev_t device;      // st_rdev
    dev_t fileSystem;  // st_dev: a pty's number means something only in its own devpts instance
    bool pty;          // a pty's port end, whose device end may be held by the line's other end
    uint32_t ptyIndex;
    // How the link text of a descriptor of it ends: "/ttyUSB0", "/pts/5".
    const char* linkTail;
    int ownFd;  // this process's descriptor of it, which the walk leaves out
};

// The pid of a process that has the port open, other than by `ownFd`, and is not the line's other
// end; 0 when the walk found none. The walk gives up after a bounded time and then finds none.
long ProcessHolding(const PortIdentity& port);

}  // namespace vci
