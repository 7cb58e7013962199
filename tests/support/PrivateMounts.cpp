/*
 * Gives a test mounts that no other thread or process sees. A new thread unshares its mount
 * namespace and marks every mount from / down as private, so nothing mounted inside propagates
 * out, and then runs the action there. The caller blocks on join. A refusal comes back as text,
 * and an exception from the action is rethrown on the caller's thread.
 */
#include "tests/support/PrivateMounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace veltrix::test {

namespace {

constexpr const char* kLockDirectories[] = {"/run/lock", "/var/lock"};

}  // namespace

std::string InPrivateMountNamespace(const std::function<void()>& action) {
    std::string refused;
    std::exception_ptr failure;
    // A mount namespace belongs to the thread that unshares it, and to what it starts.
    std::thread inside([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            refused = std::string("no private mount namespace: ") + std::strerror(errno);
            return;
        }
        try {
            action();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    inside.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return refused;
}

void MountEmptyLockDirectories() {
    for (const char* directory : kLockDirectories) {
        // A lock directory that is a symlink gets no mount of its own. Where /var/lock links to
        // /run/lock, the mount over /run/lock covers both.
        if (std::filesystem::is_symlink(directory)) {
            continue;
        }
        std::filesystem::create_directories(directory);
        if (::mount("veltrix-test-locks", directory, "tmpfs", 0, "mode=1777") != 0) {
            throw std::system_error(errno, std::generic_category(), directory);
        }
    }
}

}  // namespace veltrix::test
