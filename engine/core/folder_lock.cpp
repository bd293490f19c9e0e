#include "engine/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/text_escape.h"

namespace engine {

namespace {

std::atomic<int> locksHeld{0};

// The holder's id as it wrote it: a few digits at most, anything else reads as unknown.
long ReadHolder(int fd) {
    char text[24] = {};
    const long n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    for (long i = 0; i < n && text[i] != '\n'; ++i) {
        if (text[i] < '0' || text[i] > '9' || pid > 100'000'000) return 0;
        pid = pid * 10 + (text[i] - '0');
    }
    return pid;
}

// Best effort: the lock is what counts, the id only names the holder in a message. A file size
// limit or a full disk may refuse it.
void WriteHolder(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

FolderLock FolderLock::Take(const std::filesystem::path& lockFile) {
    FolderLock lock;
    std::error_code error;
    std::filesystem::create_directories(lockFile.parent_path(), error);
    // Non-blocking and without following links, so a fifo or a link put in its place cannot hang
    // or redirect the open.
    lock.fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (lock.fd_ < 0) {
        lock.problem_ = EscapeInvalidUtf8("cannot open " + lockFile.string() + ": " + std::strerror(errno));
        return lock;
    }
    struct stat info {};
    if (::fstat(lock.fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.problem_ = EscapeInvalidUtf8(lockFile.string() + " is not a regular file");
        ::close(std::exchange(lock.fd_, -1));
        return lock;
    }
    int taken;
    do taken = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        if (errno == EWOULDBLOCK) {
            lock.outcome_ = Outcome::HeldElsewhere;
            lock.holder_ = ReadHolder(lock.fd_);
        } else {
            lock.problem_ = EscapeInvalidUtf8("cannot lock " + lockFile.string() + ": " + std::strerror(errno));
        }
        ::close(std::exchange(lock.fd_, -1));
        return lock;
    }
    WriteHolder(lock.fd_);
    lock.outcome_ = Outcome::Held;
    ++locksHeld;
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      outcome_(other.outcome_),
      holder_(other.holder_),
      problem_(std::move(other.problem_)) {
    other.outcome_ = Outcome::Unavailable;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    // Closing lets go of the lock; the file stays for the next holder to reuse.
    ::close(fd_);
    if (outcome_ == Outcome::Held) --locksHeld;
}

bool FolderLock::HoldingAny() { return locksHeld.load() > 0; }

}  // namespace engine
