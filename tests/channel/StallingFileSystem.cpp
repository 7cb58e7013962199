// Serves a FUSE file system through the low-level API: a root directory holding one regular file,
// answered by a session loop on its own thread. Once Stall() sets the shared flag, attribute
// requests for the file are kept unanswered in a list, so any stat of the file blocks. The
// callbacks reach the shared State through the session's user data and guard the flag and list
// with its mutex. The destructor keeps an order: reply EIO to every kept request, exit the
// session, detach the mount to wake the loop, join the thread, then unmount and destroy the
// session.
#define FUSE_USE_VERSION 34
#include "tests/channel/StallingFileSystem.h"

#include <fuse_lowlevel.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace veltrix::test {

namespace {

// The root is FUSE_ROOT_ID, so the file takes another inode number.
constexpr fuse_ino_t kFileInode = 2;
constexpr char kFileName[] = "file";

}  // namespace

struct StallingFileSystem::State {
    fuse_session* session = nullptr;
    std::thread loop;
    std::mutex mutex;
    bool stalled = false;
    std::vector<fuse_req_t> unanswered;
};

namespace {

using State = StallingFileSystem::State;

State& StateOf(fuse_req_t request) {
    return *static_cast<State*>(fuse_req_userdata(request));
}

struct stat Attributes(fuse_ino_t inode) {
    struct stat attributes {};
    attributes.st_ino = inode;
    // Mode 0666 lets any process open the file.
    attributes.st_mode = inode == kFileInode ? S_IFREG | 0666 : S_IFDIR | 0755;
    attributes.st_nlink = inode == kFileInode ? 1 : 2;
    return attributes;
}

void Lookup(fuse_req_t request, fuse_ino_t parent, const char* name) {
    if (parent != FUSE_ROOT_ID || std::strcmp(name, kFileName) != 0) {
        fuse_reply_err(request, ENOENT);
        return;
    }
    // Nothing is cached: every stat asks.
    fuse_entry_param entry{};
    entry.ino = kFileInode;
    entry.attr = Attributes(kFileInode);
    fuse_reply_entry(request, &entry);
}

void GetAttributes(fuse_req_t request, fuse_ino_t inode, fuse_file_info*) {
    State& state = StateOf(request);
    {
        std::lock_guard lock(state.mutex);
        // Only the file's attributes stall; the root's are still given, so lookups keep working,
        // and the kept request is answered later by the destructor.
        if (state.stalled && inode == kFileInode) {
            state.unanswered.push_back(request);
            return;
        }
    }
    const struct stat attributes = Attributes(inode);
    // An attribute timeout of 0 keeps the kernel from caching them, so each stat reaches this
    // callback.
    fuse_reply_attr(request, &attributes, 0);
}

void Open(fuse_req_t request, fuse_ino_t, fuse_file_info* file) {
    fuse_reply_open(request, file);
}

void Done(fuse_req_t request, fuse_ino_t, fuse_file_info*) {
    fuse_reply_err(request, 0);
}

}  // namespace

StallingFileSystem::StallingFileSystem(const std::string& mountPoint)
    : mountPoint_(mountPoint), state_(std::make_unique<State>()) {
    fuse_lowlevel_ops operations{};
    operations.lookup = Lookup;
    operations.getattr = GetAttributes;
    operations.open = Open;
    operations.flush = Done;
    operations.release = Done;
    char program[] = "stalling-file-system";
    char* argv[] = {program, nullptr};
    fuse_args arguments = FUSE_ARGS_INIT(1, argv);
    // The State pointer becomes the session's user data, which StateOf reads back in each
    // callback; its heap address stays fixed while the object lives.
    state_->session = fuse_session_new(&arguments, &operations, sizeof operations, state_.get());
    fuse_opt_free_args(&arguments);
    if (state_->session == nullptr ||
        fuse_session_mount(state_->session, mountPoint.c_str()) != 0) {
        // The constructor throws, so the destructor never runs: the session made so far is
        // destroyed here.
        if (state_->session != nullptr) {
            fuse_session_destroy(state_->session);
        }
        throw std::runtime_error("cannot mount a FUSE file system on " + mountPoint);
    }
    state_->loop = std::thread([session = state_->session] { fuse_session_loop(session); });
}

StallingFileSystem::~StallingFileSystem() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stalled = false;
        for (const fuse_req_t request : state_->unanswered) {
            fuse_reply_err(request, EIO);
        }
        state_->unanswered.clear();
    }
    fuse_session_exit(state_->session);
    // Unmounting ends the connection, and with it the loop's wait for the next request; the
    // session's own unmount would close the descriptor under that wait.
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    // The loop must be gone before the session it runs is unmounted and destroyed.
    state_->loop.join();
    fuse_session_unmount(state_->session);
    fuse_session_destroy(state_->session);
}

std::string StallingFileSystem::FilePath() const {
    return mountPoint_ + "/" + kFileName;
}

void StallingFileSystem::Stall() {
    std::lock_guard lock(state_->mutex);
    state_->stalled = true;
}

}  // namespace veltrix::test
