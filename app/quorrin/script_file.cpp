#include "script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

namespace quorrin_app {

namespace {

// How long a pipe may go without a writer before the script is refused.
constexpr auto kWriterPatience = std::chrono::seconds(2);

// Waits for something to write to the pipe: a non-blocking read says EAGAIN while a writer is
// there and silent, and 0 while there is none. Bytes it happens to read are kept in `pending`.
bool WaitForWriter(int fd, std::string& pending) {
    const auto deadline = std::chrono::steady_clock::now() + kWriterPatience;
    for (;;) {
        char byte;
        const long n = ::read(fd, &byte, 1);
        if (n == 1) {
            pending.push_back(byte);
            return true;
        }
        if (n < 0 && errno == EAGAIN) return true;
        if (n < 0 && errno != EINTR) return true;  // the read itself will report it
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

std::unique_ptr<ScriptFile> ScriptFile::Open(const std::string& path, std::string& error) {
    // Non-blocking, so opening a pipe with nobody at its other end returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open script " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot open script " + path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "script " + path + " is a folder, not a file";
        ::close(fd);
        return nullptr;
    }
    std::string pending;
    if (S_ISFIFO(info.st_mode) && !WaitForWriter(fd, pending)) {
        error = "script " + path + " is a pipe that nothing writes to";
        ::close(fd);
        return nullptr;
    }
    // From here on a read waits for the writer's next line.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<ScriptFile>(new ScriptFile(fd, std::move(pending)));
}

ScriptFile::~ScriptFile() { ::close(buffer_.Descriptor()); }

ScriptFile::Buffer::int_type ScriptFile::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!pending_.empty()) {
        const std::size_t n = pending_.copy(chunk_, sizeof chunk_);
        pending_.erase(0, n);
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(*gptr());
    }
    long n;
    do n = ::read(fd_, chunk_, sizeof chunk_);
    while (n < 0 && errno == EINTR);
    if (n < 0) throw std::ios_base::failure("read", std::error_code(errno, std::generic_category()));
    if (n == 0) return traits_type::eof();
    setg(chunk_, chunk_, chunk_ + n);
    return traits_type::to_int_type(*gptr());
}

}  // namespace quorrin_app
