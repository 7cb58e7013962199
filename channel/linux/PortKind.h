// Whether a device is a serial port, told before it is opened where that has effects of its own.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>

namespace vci {

// From the node alone, before any open: a character device of a terminal, which the kernel
// files in its tty class, or a pty's port end. Never major 5: /dev/tty and /dev/console stand
// for other terminals, and each open of /dev/ptmx makes a new pty.
bool IsSerialPortNode(const struct stat& node);

// From the open descriptor, before anything is done with it: still that node, a terminal, and
// no pty's device end (TIOCGPTN answers only there).
bool IsSerialPortDescriptor(int fd, const struct stat& node);

// The port end of a Unix 98 pty (/dev/pts/N): majors 136 to 143.
bool IsPtyPortEnd(dev_t device);
// Its N, which the device end's /proc/<pid>/fdinfo shows as "tty-index".
uint32_t PtyIndexOf(dev_t device);
// /dev/ptmx and /dev/pts/ptmx, whose descriptors are pty device ends.
bool IsPtyMultiplexer(dev_t device);

}  // namespace vci
