#pragma once
#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "engine/core/durable_file.h"

namespace testing_support {

// File system calls that refuse on demand, the way a full disk, a read-only folder, a file
// without read permission or a failing drive would. Each field is the errno to fail with, 0 for
// the system's own call. In use for as long as the object lives.
class RefusingFileCalls : public engine::FileCalls {
public:
    int create = 0;        // creating a file (the temporary of a save)
    int openToRead = 0;    // opening an existing file to read it
    int write = 0;
    int read = 0;
    int rename = 0;

    RefusingFileCalls() { engine::FileCalls::Replace(this); }
    ~RefusingFileCalls() override { engine::FileCalls::Replace(nullptr); }
    RefusingFileCalls(const RefusingFileCalls&) = delete;
    RefusingFileCalls& operator=(const RefusingFileCalls&) = delete;

    int Open(const char* path, int flags, unsigned mode) override {
        if ((flags & O_CREAT) && create) return Refuse(create);
        if ((flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY) && openToRead) return Refuse(openToRead);
        return FileCalls::Open(path, flags, mode);
    }
    long Write(int fd, const void* bytes, std::size_t size) override {
        return write ? Refuse(write) : FileCalls::Write(fd, bytes, size);
    }
    long Read(int fd, void* buffer, std::size_t size) override {
        return read ? Refuse(read) : FileCalls::Read(fd, buffer, size);
    }
    int Rename(const char* from, const char* to) override {
        return rename ? Refuse(rename) : FileCalls::Rename(from, to);
    }

private:
    static int Refuse(int error) {
        errno = error;
        return -1;
    }
};

}  // namespace testing_support
