/*
 * Installs handlers for SIGHUP, SIGINT and SIGTERM (on Windows only the console's Ctrl-C event).
 * Each handler either ends the process at once with 128 plus the signal number, or, once
 * DeferInterrupts has been called, records that status for the program to poll. CatchInterrupt
 * installs the handlers and DeferInterrupts sets the shared deferring flag. Interrupted and
 * InterruptStatus read the shared caught status, which holds the first signal only. Both flags are
 * lock-free atomics because the handler touches them.
 */
#include "cli/Interrupt.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace veltrix::cli {

namespace {

constexpr int SIGNAL_STATUS_BASE = 128;
// These asserts tie the ExitStatus values to the shell convention, so the status a handler
// computes can be cast straight to ExitStatus.
static_assert(static_cast<int>(ExitStatus::Interrupted) == SIGNAL_STATUS_BASE + SIGINT);
#if !defined(_WIN32)
static_assert(static_cast<int>(ExitStatus::HungUp) == SIGNAL_STATUS_BASE + SIGHUP);
static_assert(static_cast<int>(ExitStatus::Terminated) == SIGNAL_STATUS_BASE + SIGTERM);
#endif

std::atomic<int> caught{0};  // the status of the first signal noted
std::atomic<bool> deferring{false};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
static_assert(std::atomic<bool>::is_always_lock_free, "read from a signal handler");

void Note(int signal) {
    const int status = SIGNAL_STATUS_BASE + signal;
    if (!deferring.load()) {
        // std::_Exit runs no atexit handlers and flushes no streams, which is what lets a signal
        // handler end the process.
        std::_Exit(status);
    }
    int none = 0;
    // The exchange succeeds only while caught is still 0, so only the first signal's status is
    // kept: a SIGTERM after Ctrl-C still leaves the Ctrl-C status.
    caught.compare_exchange_strong(none, status);
}

#if defined(_WIN32)
// Windows calls console control handlers on a thread of its own; Ctrl-Break and the console's
// close still end the program, as SIGQUIT would elsewhere.
BOOL WINAPI NoteConsoleEvent(DWORD event) {
    // Returning FALSE passes Ctrl-Break, close and the other events on to the next handler.
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    Note(SIGINT);
    return TRUE;
}
#else
constexpr int CAUGHT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
#endif

}  // namespace

void CatchInterrupt() {
#if defined(_WIN32)
    ::SetConsoleCtrlHandler(NoteConsoleEvent, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls cut short by a deferred signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : CAUGHT_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }
#endif
}

void DeferInterrupts() {
    deferring.store(true);
}

bool Interrupted() {
    return caught.load() != 0;
}

ExitStatus InterruptStatus() {
    // When no signal has been noted, this is the value 0 cast to ExitStatus.
    return static_cast<ExitStatus>(caught.load());
}

}  // namespace veltrix::cli
