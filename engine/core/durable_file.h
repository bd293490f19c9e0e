#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace engine {

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces `path` with `bytes` so that after a crash the file holds either the old or the new
// contents: a temporary file in the same folder is written and synced, renamed over the old
// one, and the folder is synced. Throws FileWriteError on any failure; the temporary is removed.
void ReplaceFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace engine
