// Several devices at once, one thread each: every device gets its progress line, its port opened
// and closed, and a result, whatever happens to the others.
#pragma once

#include <functional>
#include <vector>

#include "cli/Console.h"
#include "cli/DeviceResult.h"
#include "cli/DeviceSession.h"

namespace veltrix::cli {

// Works with an open port; `result` comes with its target filled in.
using DeviceJob = std::function<void(DeviceSession& session, DeviceResult& result)>;

// Results in the order of the targets. An exception from a job is rethrown once all have ended.
// From its start a signal no longer ends veltrix at once; `interruptedNote` says what the batch
// still finishes when one comes.
std::vector<DeviceResult> RunBatch(const std::vector<PortTarget>& targets, Console& console,
                                   const DeviceJob& job, const char* interruptedNote);

// The step every job starts with: the device's image and identity into the result. False, with
// the outcome set, when the read failed.
bool ReadInto(DeviceSession& session, DeviceResult& result);

// A batch that only reads each device.
std::vector<DeviceResult> ReadBatch(const std::vector<PortTarget>& targets, Console& console,
                                    const char* interruptedNote);

// The highest status of the devices; the signal's status after one.
ExitStatus BatchStatus(const std::vector<DeviceResult>& results);

}  // namespace veltrix::cli
