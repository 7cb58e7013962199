// Whoever else has a serial port open, found out before the port is touched: taking over a port
// that a terminal program or a script uses would throw away its input and its line settings.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "channel/OpenFailure.h"

namespace vci {

// The process holding a flock() on the node, as /proc/locks tells, named; pid 0 when not found.
PortHolder LockHolderOf(const struct stat& node);

// True when someone other than this open holds the device that `fd` has just opened (`node` is
// its stat): a live process's UUCP lock file, a process with a descriptor of its own, or the
// tty's exclusive mode as it was before this open (`exclusiveBefore`). `holder` then tells what
// the system says of it.
//
// A process that holds a pty's device end (a /dev/ptmx descriptor whose fdinfo shows the port
// end's tty-index) as well as its port end is the line's other end, not a user of the port: a
// simulator keeps the port end open for as long as it runs, or its device end would report
// hang-up and spin its poll loop.
bool FindOtherHolder(int fd, const struct stat& node, bool exclusiveBefore, PortHolder& holder);

}  // namespace vci
