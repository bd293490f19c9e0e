#pragma once
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace quorrin_app {

// A script opened for reading: a file, a device, or a pipe that something writes to. Opening
// never hangs: a pipe that nothing writes to within a moment is refused. Read errors reach the
// stream as std::ios_base::failure carrying the system's reason.
class ScriptFile {
public:
    // Null with `error` set when the script cannot be read.
    static std::unique_ptr<ScriptFile> Open(const std::string& path, std::string& error);
    ~ScriptFile();

    std::istream& Stream() { return stream_; }

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(int fd, std::string pending) : fd_(fd), pending_(std::move(pending)) {}
        int Descriptor() const { return fd_; }

    protected:
        int_type underflow() override;

    private:
        int fd_;
        std::string pending_;  // bytes read while looking for a writer, handed out first
        char chunk_[4096];
    };

    explicit ScriptFile(int fd, std::string pending) : buffer_(fd, std::move(pending)), stream_(&buffer_) {}
    Buffer buffer_;
    std::istream stream_;
};

}  // namespace quorrin_app
