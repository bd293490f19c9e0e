/*
 * Writes files so that a crash cannot leave them half written, and reads them within a size limit.
 * ReplaceFileDurably goes through a fixed chain: create a temporary, write it, sync it, close it,
 * rename it over the target, then sync the folder. Opens, reads, writes, syncs and renames pass
 * through the FileCalls object in use, while stat, fchmod, close and unlink go straight to the
 * system. Temporary names are built from shared constants, which the cleanup uses again to
 * recognise leftovers.
 */
#include "engine/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/text_escape.h"

namespace engine {

FileError::FileError(const std::string& action, const std::filesystem::path& path, int code)
    : std::runtime_error(EscapeInvalidUtf8(action + " " + path.string() + ": " + std::strerror(code))),
      code_(code),
      reason_(std::strerror(code)) {}

int FileCalls::Open(const char* path, int flags, unsigned mode) { return ::open(path, flags, mode_t(mode)); }
long FileCalls::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long FileCalls::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

namespace {

FileCalls systemCalls;
// Shared by the whole process and not owned; Replace only swaps the pointer.
FileCalls* currentCalls = &systemCalls;

// IsTemporaryNameFor checks against these same three constants, so changing one means temporaries
// left under the old form are no longer recognised.
constexpr std::string_view kTemporaryInfix = ".partial-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Sole owner of a descriptor, closed on every way out, exceptions included. A negative value
// stands for a failed open and is never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor to the caller; the destructor then has nothing left to close.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare name such as "save.json" has an empty parent path, which could not be opened as a
    // folder.
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

std::string TemporaryPrefix(const std::filesystem::path& target) {
    // For "save.json" this gives ".save.json.partial-", to which six random characters are added.
    return "." + target.filename().string() + std::string(kTemporaryInfix);
}

std::string RandomSuffix() {
    // The generator is seeded once and keeps its state between calls. Names need not be unique,
    // since CreateTemporary retries on a clash.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixAlphabet.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) c = kSuffixAlphabet[pick(random)];
    return suffix;
}

// A new, empty temporary file beside `target`, created with `mode` (the umask applies).
FileDescriptor CreateTemporary(const std::filesystem::path& target, unsigned mode, std::filesystem::path& created) {
    const std::filesystem::path folder = FolderOf(target);
    for (int attempt = 0;; ++attempt) {
        created = folder / (TemporaryPrefix(target) + RandomSuffix());
        // O_EXCL makes the open fail if the name exists, so another file is never overwritten.
        int fd = FileCalls::Instance().Open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return FileDescriptor(fd);
        // Only a name clash is worth another try, and the 101st clash gives up; other errors are
        // thrown at once.
        if (errno != EEXIST || attempt == 100) throw FileWriteError("cannot create a temporary file in", folder, errno);
    }
}

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    // A write may take only part of the bytes: if 60 of 100 are accepted, the next pass offers the
    // remaining 40.
    while (!bytes.empty()) {
        long n = FileCalls::Instance().Write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileWriteError("cannot write", path, errno);
        // Zero progress sets no errno, and retrying could loop forever, so it is reported as an
        // I/O error.
        if (n == 0) throw FileWriteError("cannot write", path, EIO);
        bytes = bytes.subspan(std::size_t(n));
    }
}

// A rename changes the folder, not the file, so the folder needs its own sync for the new entry to
// survive a crash.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(FileCalls::Instance().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.Get() < 0) throw FileWriteError("cannot open folder", folder, errno);
    if (FileCalls::Instance().Sync(dir.Get()) != 0) throw FileWriteError("cannot sync folder", folder, errno);
}

}  // namespace

FileCalls& FileCalls::Instance() { return *currentCalls; }

void FileCalls::Replace(FileCalls* calls) { currentCalls = calls ? calls : &systemCalls; }

void ReplaceFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    struct stat old {};
    // False for a missing path, in which case the temporary keeps the mode it was created with.
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::filesystem::path tempPath;
    FileDescriptor temp = CreateTemporary(path, 0666, tempPath);
    try {
        // A new file gets the usual permissions; a replaced one keeps the player's own choice.
        // Folders that keep no permission bits (some mounted drives) refuse this: no reason to fail.
        if (replacing) (void)::fchmod(temp.Get(), old.st_mode & 07777);
        WriteAll(temp.Get(), bytes, tempPath);
        // The contents must reach the disk before the rename, or a crash could leave the new name
        // on incomplete data.
        if (FileCalls::Instance().Sync(temp.Get()) != 0) throw FileWriteError("cannot sync", tempPath, errno);
        // Close can still report a failed write. Release comes first so the destructor does not
        // close the same number again.
        if (::close(temp.Release()) != 0) throw FileWriteError("cannot close", tempPath, errno);
        if (FileCalls::Instance().Rename(tempPath.c_str(), path.c_str()) != 0)
            throw FileWriteError("cannot replace", path, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    // Outside the try block because the temporary no longer exists under its own name. If this
    // throws, the new contents are already in place.
    SyncFolder(FolderOf(path));
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // No folder sync follows, so after a crash either name may be the one found.
    if (FileCalls::Instance().Rename(from.c_str(), to.c_str()) != 0) throw FileWriteError("cannot rename", from, errno);
}

bool IsTemporaryNameFor(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + std::string(kTemporaryInfix);
    // The exact length is checked first, which also guarantees that just the suffix remains for
    // the alphabet test.
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.find_first_not_of(kSuffixAlphabet, prefix.size()) == std::string::npos;
}

// Must not run while a replacement of the same path is under way, since its live temporary matches
// too.
int RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(path), error);
    if (error) return 0;
    const std::string target = path.filename().string();
    int removed = 0;
    for (const auto& entry : entries) {
        if (!IsTemporaryNameFor(entry.path().filename().string(), target)) continue;
        if (!entry.is_regular_file(error) || error) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

BoundedRead ReadFileBounded(const std::filesystem::path& path, std::size_t limit) {
    BoundedRead result;
    // Non-blocking, so a pipe put where the file should be cannot hang the open.
    FileDescriptor file(FileCalls::Instance().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0));
    if (file.Get() < 0) {
        // The result starts out as Missing, so it can be returned as it is.
        if (errno == ENOENT) return result;
        throw FileReadError("cannot open", path, errno);
    }
    struct stat info {};
    // Measuring the open descriptor rather than the path ensures that the file checked is the file
    // read.
    if (::fstat(file.Get(), &info) != 0) throw FileReadError("cannot read", path, errno);
    if (!S_ISREG(info.st_mode)) {
        result.outcome = BoundedRead::Outcome::NotAFile;
        return result;
    }
    result.size = std::uint64_t(info.st_size);
    if (result.size > limit) {
        result.outcome = BoundedRead::Outcome::TooLarge;
        return result;
    }
    // One byte beyond the limit tells a file that grew past it since it was measured.
    result.bytes.resize(std::size_t(result.size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means the file outgrew its measured size. With a limit of 100 and a size
        // of 10, the buffer grows 11, 22, 44, 88, 101; once 101 bytes are filled, the file is
        // known to be too large.
        if (filled == result.bytes.size()) {
            if (result.bytes.size() > limit) break;
            result.bytes.resize(std::min(limit + 1, result.bytes.size() * 2));
        }
        long n = FileCalls::Instance().Read(file.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileReadError("cannot read", path, errno);
        if (n == 0) break;
        filled += std::size_t(n);
    }
    result.bytes.resize(filled);
    result.size = filled;
    // The size reported here is limit + 1, where reading stopped, not the file's full length.
    if (filled > limit) {
        result.outcome = BoundedRead::Outcome::TooLarge;
        result.bytes = {};
        return result;
    }
    result.outcome = BoundedRead::Outcome::Read;
    return result;
}

}  // namespace engine
