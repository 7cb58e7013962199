// Ctrl-C, SIGTERM and SIGHUP. Before a batch works with any device there is nothing to finish, so
// they end veltrix at once, whatever it waits for (a FIFO that nobody writes, the probe of every
// port). Once a batch has started the handler only notes them: the batch starts no further write,
// lets the writes already sent finish their verification, and reports every device.
#pragma once

#include "cli/ExitStatus.h"

namespace veltrix::cli {

// Installs the handlers (on Windows, the console's Ctrl-C handler).
void CatchInterrupt();
// From now on a signal is noted for the batch to wind down, instead of ending veltrix.
void DeferInterrupts();
bool Interrupted();
// The status of the first signal noted: 128 + its number, as shells report a signal.
ExitStatus InterruptStatus();

}  // namespace veltrix::cli
