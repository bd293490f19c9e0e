#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A file operation the system refused: what was tried on which path, and the system's reason.
// The message is valid UTF-8 whatever bytes the path holds.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& action, const std::filesystem::path& path, int code);
    // The errno value.
    int Code() const { return code_; }
    // The system's own words for it, such as "No space left on device".
    const std::string& Reason() const { return reason_; }

private:
    int code_;
    std::string reason_;
};

class FileWriteError : public FileError {
public:
    using FileError::FileError;
};

class FileReadError : public FileError {
public:
    using FileError::FileError;
};

// The system calls the file helpers below make. Tests put their own in place to fail a call the
// way a full disk, a read-only folder or a failing drive would. Each returns what the system
// call of that name returns and sets errno alike.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, unsigned mode);
    virtual long Read(int fd, void* buffer, std::size_t size);
    virtual long Write(int fd, const void* bytes, std::size_t size);
    virtual int Sync(int fd);
    virtual int Rename(const char* from, const char* to);

    static FileCalls& Instance();
    // Puts `calls` in use until replaced again; null restores the system's own. The caller keeps
    // `calls` alive while it is in use.
    static void Replace(FileCalls* calls);
};

// Replaces `path` with `bytes` so that after a crash the file holds either the old or the new
// contents: a temporary file in the same folder is written and synced, renamed over the old
// one, and the folder is synced. The new file keeps the permission bits of the one it replaces.
// Throws FileWriteError on any failure; the temporary is removed and, for every failure before
// the rename, the old file is untouched.
void ReplaceFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Renames `from` to `to` (replacing it, as rename does). Throws FileWriteError on failure.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the temporary files that interrupted replacements of `path` left in its folder (only
// names of the form ReplaceFileDurably makes); returns how many went. A missing folder has none.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Whether `name` is a temporary file name ReplaceFileDurably makes for the file `target`.
bool IsTemporaryNameFor(const std::string& name, const std::string& target);

// A whole file read with a bound on its size, decided before anything is read.
struct BoundedRead {
    enum class Outcome { Read, Missing, NotAFile, TooLarge };
    Outcome outcome = Outcome::Missing;
    std::vector<uint8_t> bytes;  // the contents when Read
    std::uint64_t size = 0;      // the size found (Read, TooLarge)
};

// Reads the regular file at `path` if it holds at most `limit` bytes; never holds more than
// `limit` + 1 bytes in memory, even for a file that grows while it is read. Throws FileReadError
// when the system refuses to open or read it (permissions, a failing drive).
BoundedRead ReadFileBounded(const std::filesystem::path& path, std::size_t limit);

}  // namespace engine
