/*
 * Runs one job per port target, each on its own thread. RunDevice opens the device's session, runs
 * the job only if the open succeeded, records whether the port was lost, and shows a final Done or
 * Failed step. Meanwhile RunBatch waits on a condition variable and checks for Ctrl-C every 50 ms
 * so it can print the note once. It then joins every thread, ends the progress display and
 * rethrows the first captured exception in target order. ReadBatch is RunBatch with ReadInto as
 * the job, and BatchStatus combines all results into the worst status.
 */
#include "cli/Batch.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "cli/Interrupt.h"
#include "cli/Messages.h"

namespace veltrix::cli {

namespace {

using namespace std::chrono_literals;

// How often the waiting batch looks for Ctrl-C, which its handler only notes.
constexpr auto INTERRUPT_LOOK = 50ms;

void RunDevice(DeviceResult& result, Console& console, size_t line, const DeviceJob& job) {
    DeviceSession session(result.target, console, line);
    // A failed open skips the job entirely, and the failure is kept in the result.
    if (const std::optional<vci::OpenFailure> failure = session.Open()) {
        result.outcome = Outcome::PortUnavailable;
        result.openFailure = *failure;
    } else {
        job(session, result);
        result.portLost = session.PortLost();
    }
    const ExitStatus status = StatusOf(result);
    // Differences still counts as a finished run, so its line ends in Done.
    const bool failed = status != ExitStatus::Done && status != ExitStatus::Differences;
    session.Show(failed ? Step::Failed : Step::Done, OutcomeText(result));
}

}  // namespace

std::vector<DeviceResult> RunBatch(const std::vector<PortTarget>& targets, Console& console,
                                   const DeviceJob& job, const char* interruptedNote) {
    // Signals are deferred before any thread starts.
    DeferInterrupts();
    std::vector<DeviceResult> results(targets.size());
    // Each thread stores its own exception here, because an exception escaping a std::thread would
    // call std::terminate.
    std::vector<std::exception_ptr> failures(targets.size());
    std::mutex mutex;
    std::condition_variable ended;
    size_t running = targets.size();
    // Every line is there before any device moves on, so that lines that turn plain on a
    // terminal too short for them have lost no step.
    std::vector<size_t> lines;
    for (size_t i = 0; i < targets.size(); ++i) {
        results[i].target = targets[i];
        lines.push_back(console.AddDevice(targets[i].label));
    }
    std::vector<std::thread> threads;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Everything is captured by reference. This is valid because no vector is resized after
        // the threads start and each thread writes only index i.
        threads.emplace_back([&, i, line = lines[i]] {
            try {
                RunDevice(results[i], console, line, job);
            } catch (...) {
                failures[i] = std::current_exception();
            }
            // running is decremented even after an exception, so the wait below always ends.
            std::lock_guard lock(mutex);
            --running;
            ended.notify_one();
        });
    }
    {
        std::unique_lock lock(mutex);
        bool told = false;
        // wait_for returns false on each 50 ms timeout while any thread is still running.
        while (!ended.wait_for(lock, INTERRUPT_LOOK, [&] { return running == 0; })) {
            if (Interrupted() && !told) {
                told = true;
                // The mutex is released during output so finishing threads are not blocked on it.
                lock.unlock();
                console.Error(interruptedNote);
                lock.lock();
            }
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    console.EndProgress();
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return results;
}

bool ReadInto(DeviceSession& session, DeviceResult& result) {
    result.read = session.Read(result.image);
    if (!result.read.Succeeded()) {
        result.outcome = Outcome::ReadFailed;
        return false;
    }
    result.identity = settings::LoadIdentity(result.image);
    return true;
}

std::vector<DeviceResult> ReadBatch(const std::vector<PortTarget>& targets, Console& console,
                                    const char* interruptedNote) {
    return RunBatch(
        targets, console,
        [](DeviceSession& session, DeviceResult& result) {
            if (ReadInto(session, result)) {
                result.outcome = Outcome::Read;
            }
        },
        interruptedNote);
}

ExitStatus BatchStatus(const std::vector<DeviceResult>& results) {
    ExitStatus status = ExitStatus::Done;
    for (const DeviceResult& result : results) {
        status = Worst(status, StatusOf(result));
    }
    // An interrupt overrides every device's status.
    return Interrupted() ? InterruptStatus() : status;
}

}  // namespace veltrix::cli
