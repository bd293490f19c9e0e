#include "engine/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw FileWriteError(what + " " + path.string() + ": " + std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot write", path, errno);
        bytes = bytes.subspan(size_t(n));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("cannot open folder", folder, errno);
    if (::fsync(dir.Get()) != 0) Fail("cannot sync folder", folder, errno);
}

}  // namespace

void ReplaceFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor temp(::mkstemp(pattern.data()));
    if (temp.Get() < 0) Fail("cannot create a temporary file in", folder, errno);
    std::filesystem::path tempPath = pattern;
    try {
        ::fchmod(temp.Get(), 0644);
        WriteAll(temp.Get(), bytes, tempPath);
        if (::fsync(temp.Get()) != 0) Fail("cannot sync", tempPath, errno);
        if (::close(temp.Release()) != 0) Fail("cannot close", tempPath, errno);
        if (::rename(tempPath.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(folder);
}

}  // namespace engine
