// Opening a channel: its port found, checked, held and configured, its reader started.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "channel/AddressWait.h"
#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/Channels.h"
#include "channel/PortNames.h"
#include "channel/ReaderThread.h"
#include "channel/SystemError.h"

namespace vci {

namespace {

// VELTRIX_TRACE=1 in the environment: one line on stderr for each open that fails.
void Trace(int32_t channel, const char* path, const OpenFailure& failure) {
    // Tracing is on unless the variable is unset, empty or exactly "0", so both VELTRIX_TRACE=1
    // and VELTRIX_TRACE=yes turn it on.
    const char* trace = std::getenv("VELTRIX_TRACE");
    if (trace == nullptr || *trace == '\0' || std::strcmp(trace, "0") == 0) {
        return;
    }
    char reason[256];
    std::fprintf(stderr, "veltrix-vci: open of channel %d (%s) failed: %s\n",
                 static_cast<int>(channel), path, SpellOpenFailure(failure, reason));
}

// The exported result of an open; traced, when asked for, once no lock is held.
int32_t Result(int32_t channel, const char* path, const OpenFailure& failure) {
    // Step None is the only success and gives 1; every other step is traced and gives 0.
    if (failure.step == OpenStep::None) {
        return 1;
    }
    Trace(channel, path, failure);
    return 0;
}

// ReleaseChannel closes the port and destroys the events, so a failed step leaves the channel
// closed and keeps the rule that a channel is closed exactly when its port is not open.
OpenFailure Released(Channel& entry, OpenFailure failure) {
    ReleaseChannel(entry);
    return failure;
}

// With the channel's operationLock held.
OpenFailure OpenLocked(int32_t channel, const char* path) {
    Channel& entry = ChannelTable[channel];
    // A second open of an open channel fails here, before any device is touched.
    if (entry.portHandle.IsOpen()) {
        return {OpenStep::AlreadyOpenHere};
    }
    OpenFailure refused;
    // OpenExclusive fills `refused` itself with the failing step and, when the port is held, its
    // holder.
    if (!entry.portHandle.OpenExclusive(path, refused)) {
        return refused;
    }
    LineSettings line;
    if (!entry.portHandle.ReadLineSettings(line)) {
        return Released(entry, {OpenStep::ReadLineSettings, LastSystemError()});
    }
    // The settings are read first and then changed, so only what SetFixedLineFormat sets is
    // changed before the write.
    SetFixedLineFormat(line);
    if (!entry.portHandle.WriteLineSettings(line)) {
        return Released(entry, {OpenStep::WriteLineSettings, LastSystemError()});
    }
    entry.portHandle.Purge();
    if (!entry.dataEvent.Create() || !entry.wakeEvent.Create()) {
        return Released(entry, {OpenStep::Events, LastSystemError()});
    }
    // These are reset before the reader starts, so that it sees running 1 and the wait below has a
    // 0 to wait on.
    entry.ringEmptied = 0;
    entry.portLost = false;
    entry.running = 1;
    if (!entry.reader.Start(ReaderThread, channel)) {
        // The reader is cleared before the release, as ReleaseChannel needs the reader gone.
        entry.running = 0;
        return Released(entry, {OpenStep::Thread, LastSystemError()});
    }
    // The reader empties the ring: the ring's lock is not to be taken under this one.
    WaitUntilChanged(entry.ringEmptied, 0);
    // This is set only after the reader has emptied the ring.
    entry.opened = true;
    return {};
}

// This records a failure that never reaches OpenAt, such as a path too long for the buffer, so
// that LastOpenFailure reports it.
OpenFailure Recorded(int32_t channel, OpenFailure failure) {
    std::lock_guard lock(ChannelTable[channel].operationLock);
    ChannelTable[channel].lastFailure = failure;
    return failure;
}

OpenFailure OpenAt(int32_t channel, const char* path) {
    Channel& entry = ChannelTable[channel];
    std::lock_guard lock(entry.operationLock);
    // Each open overwrites the last failure under the lock, so after a success it holds step None.
    entry.lastFailure = OpenLocked(channel, path);
    return entry.lastFailure;
}

}  // namespace

bool OpenDeviceAt(int32_t channel, const std::string& path) {
    // A bad number is traced but not recorded, as it has no table entry to record in.
    if (!IsChannel(channel)) {
        return Result(channel, path.c_str(), {OpenStep::BadChannelNumber}) == 1;
    }
    return Result(channel, path.c_str(), OpenAt(channel, path.c_str())) == 1;
}

std::string PortPathOf(int32_t channel) {
    char deviceName[24];
    // The name is made before the number is checked: -1 gives "COM-1", and 24 bytes hold any
    // int32_t.
    std::snprintf(deviceName, sizeof deviceName, "COM%d", channel);
    char path[PORT_PATH_SIZE];
    // The && checks the channel before PortPathFor can see a bad number.
    return IsChannel(channel) && PortPathFor(deviceName, path, sizeof path) ? path : "";
}

OpenFailure LastOpenFailure(int32_t channel) {
    if (!IsChannel(channel)) {
        return {OpenStep::BadChannelNumber};
    }
    std::lock_guard lock(ChannelTable[channel].operationLock);
    return ChannelTable[channel].lastFailure;
}

}  // namespace vci

using namespace vci;

extern "C" int32_t VCI_OpenDevice(int32_t channel) {
    char deviceName[24] = {};
    std::snprintf(deviceName, sizeof deviceName, "COM%d", channel);
    if (!IsChannel(channel)) {
        return Result(channel, deviceName, {OpenStep::BadChannelNumber});
    }
    char path[PORT_PATH_SIZE];
    // A path that does not fit PORT_PATH_SIZE is reported as NoSuchEntry.
    if (!PortPathFor(deviceName, path, sizeof path)) {
        return Result(channel, deviceName,
                      Recorded(channel, {OpenStep::NoSuchEntry, kPathTooLongError}));
    }
    return Result(channel, path, OpenAt(channel, path));
}
