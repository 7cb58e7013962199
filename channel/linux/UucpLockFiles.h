// UUCP lock files (/var/lock/LCK..ttyUSB0): the claim on a port that programs which do not lock
// the device itself leave behind.
#pragma once

namespace vci {

// The pid of a live process, other than this one, that a lock file of the device at
// `devicePath` names; 0 when there is none. This layer writes no lock files, so one that names
// this process is its caller's own claim.
long UucpLockHolder(const char* devicePath);

}  // namespace vci
