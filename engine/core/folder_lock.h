#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An advisory lock (flock) on one file, held while the object lives, so two copies of a program
// never share one folder of files. The system lets go of it however the process ends, so a copy
// that was killed never blocks the next one. The file holds the process id of its holder.
class FolderLock {
public:
    enum class Outcome {
        Held,       // ours until this object goes
        HeldElsewhere,  // another process holds it: see Holder()
        Unavailable     // the lock file cannot be made or opened (a read-only folder): see Problem()
    };

    // Creates the file (and its folder) when missing; never waits for another holder.
    static FolderLock Take(const std::filesystem::path& lockFile);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;

    Outcome Result() const { return outcome_; }
    // The process id written by the holder, 0 when it could not be read.
    long Holder() const { return holder_; }
    const std::string& Problem() const { return problem_; }

    // Whether some FolderLock of this process holds its lock now.
    static bool HoldingAny();

private:
    FolderLock() = default;
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    long holder_ = 0;
    std::string problem_;
};

}  // namespace engine
