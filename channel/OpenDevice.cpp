// Opening a channel: its port found, checked, held and configured, its reader started.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channel/ChannelNumbers.h"
#include "channel/ChannelTable.h"
#include "channel/Channels.h"
#include "channel/PortNames.h"
#include "channel/ReaderThread.h"

namespace vci {

namespace {

// VELTRIX_TRACE=1 in the environment: one line on stderr for each open that fails.
void Trace(int32_t channel, const char* path, const OpenFailure& failure) {
    const char* trace = std::getenv("VELTRIX_TRACE");
    if (trace == nullptr || *trace == '\0' || std::strcmp(trace, "0") == 0) {
        return;
    }
    char reason[256];
    std::fprintf(stderr, "veltrix-vci: open of channel %d (%s) failed: %s\n",
                 static_cast<int>(channel), path, SpellOpenFailure(failure, reason));
}

int32_t Fail(int32_t channel, const char* path, OpenFailure failure) {
    if (IsChannel(channel)) {
        ChannelTable[channel].lastFailure = failure;
    }
    Trace(channel, path, failure);
    return 0;
}

int32_t FailAndRelease(int32_t channel, const char* path, OpenFailure failure) {
    ReleaseChannel(ChannelTable[channel]);
    return Fail(channel, path, failure);
}

int32_t OpenAt(int32_t channel, const char* path) {
    Channel& entry = ChannelTable[channel];
    if (entry.portHandle.IsOpen()) {
        return Fail(channel, path, {OpenStep::AlreadyOpenHere});
    }
    OpenFailure refused;
    if (!entry.portHandle.OpenExclusive(path, refused)) {
        return Fail(channel, path, refused);
    }
    LineSettings line;
    if (!entry.portHandle.ReadLineSettings(line)) {
        return FailAndRelease(channel, path, {OpenStep::ReadLineSettings, errno});
    }
    SetFixedLineFormat(line);
    if (!entry.portHandle.WriteLineSettings(line)) {
        return FailAndRelease(channel, path, {OpenStep::WriteLineSettings, errno});
    }
    entry.portHandle.Purge();
    if (!entry.dataEvent.Create() || !entry.wakeEvent.Create()) {
        return FailAndRelease(channel, path, {OpenStep::Events, errno});
    }
    VCI_ClearBuffer(channel, VCI_SUB_CHANNEL);
    entry.running = 1;
    if (!entry.reader.Start(ReaderThread, channel)) {
        entry.running = 0;
        return FailAndRelease(channel, path, {OpenStep::Thread, errno});
    }
    entry.lastFailure = {};
    return 1;
}

}  // namespace

OpenFailure LastOpenFailure(int32_t channel) {
    return IsChannel(channel) ? ChannelTable[channel].lastFailure
                              : OpenFailure{OpenStep::BadChannelNumber};
}

}  // namespace vci

using namespace vci;

extern "C" int32_t VCI_OpenDevice(int32_t channel) {
    char deviceName[24] = {};
    std::snprintf(deviceName, sizeof deviceName, "COM%d", channel);
    if (!IsChannel(channel)) {
        return Fail(channel, deviceName, {OpenStep::BadChannelNumber});
    }
    char path[PORT_PATH_SIZE];
    if (!PortPathFor(deviceName, path, sizeof path)) {
        return Fail(channel, deviceName, {OpenStep::NoSuchEntry, ENAMETOOLONG});
    }
    return OpenAt(channel, path);
}
