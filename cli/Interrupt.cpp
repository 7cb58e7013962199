#include "cli/Interrupt.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#endif

#include <atomic>

namespace veltrix::cli {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

#if defined(_WIN32)
// Windows calls console control handlers on a thread of its own; Ctrl-Break still ends the
// program, as SIGQUIT would elsewhere.
BOOL WINAPI NoteInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    interrupted.store(true);
    return TRUE;
}
#else
void NoteInterrupt(int) {
    interrupted.store(true);
}
#endif

}  // namespace

void CatchInterrupt() {
#if defined(_WIN32)
    ::SetConsoleCtrlHandler(NoteInterrupt, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool Interrupted() {
    return interrupted.load();
}

}  // namespace veltrix::cli
