#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace quorrin {

// A save file that exists but cannot be read (or written): says what is wrong and, for a bad
// file, at which byte.
class SaveFileError : public std::runtime_error {
public:
    explicit SaveFileError(const std::string& what) : std::runtime_error(what) {}
    SaveFileError(const std::string& what, uint64_t offset)
        : std::runtime_error("byte " + std::to_string(offset) + ": " + what), offset_(offset) {}

    std::optional<uint64_t> Offset() const { return offset_; }

    // The same fault, its message led by the file it was found in.
    static SaveFileError InFile(const std::string& file, const SaveFileError& fault) {
        SaveFileError e(file + ": " + fault.what());
        e.offset_ = fault.offset_;
        return e;
    }

private:
    std::optional<uint64_t> offset_;
};

}  // namespace quorrin
