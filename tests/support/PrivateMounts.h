// Mounts that only one thread of the test sees: lock directories every user may write, another
// devpts instance, a file system that stalls. Mounting needs root; without it the tests that
// need one are skipped.
#pragma once

#include <functional>
#include <string>

namespace veltrix::test {

// Runs `action` on a thread of its own in a new, private mount namespace and waits for it. The
// processes that `action` starts live in that namespace too. An empty text when it ran, or why
// the system refused the namespace.
std::string InPrivateMountNamespace(const std::function<void()>& action);

// In such a namespace: /run/lock (and /var/lock, where it is no link to it) empty and writable
// by everyone, as on a fresh machine.
void MountEmptyLockDirectories();

}  // namespace veltrix::test
