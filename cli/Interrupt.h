// Ctrl-C during a batch: the handler only notes it; the batch starts no further write, lets the
// writes already sent finish their verification, and reports every device.
#pragma once

namespace veltrix::cli {

// Installs the SIGINT handler (on Windows, the console's Ctrl-C handler).
void CatchInterrupt();
bool Interrupted();

}  // namespace veltrix::cli
