#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/text_escape.h"

namespace quorrin {

// A save file that cannot be read or written: says what is wrong and, for a bad file, at which
// byte. Messages are valid UTF-8 whatever bytes the file or its path hold.
class SaveFileError : public std::runtime_error {
public:
    enum class Kind {
        Damaged,     // the bytes are there but are not a readable save
        Unreadable,  // the system would not hand over the bytes (permissions, a failing drive)
        Unwritable,  // a save could not be written (a full disk, a read-only folder)
    };

    explicit SaveFileError(const std::string& what, Kind kind = Kind::Damaged)
        : std::runtime_error(engine::EscapeInvalidUtf8(what)), kind_(kind) {}
    SaveFileError(const std::string& what, uint64_t offset)
        : std::runtime_error(engine::EscapeInvalidUtf8("byte " + std::to_string(offset) + ": " + what)),
          offset_(offset) {}
    // A file system refusal: the full message and the system's short reason for the player.
    SaveFileError(Kind kind, const std::string& what, const std::string& reason)
        : std::runtime_error(engine::EscapeInvalidUtf8(what)), kind_(kind), reason_(engine::EscapeInvalidUtf8(reason)) {}

    Kind GetKind() const { return kind_; }
    std::optional<uint64_t> Offset() const { return offset_; }
    // A short reason fit for the player: the system's words, or the whole message.
    std::string Reason() const { return reason_.empty() ? what() : reason_; }

    // The same fault, its message led by the file it was found in.
    static SaveFileError InFile(const std::string& file, const SaveFileError& fault) {
        SaveFileError e(fault.kind_, file + ": " + fault.what(), fault.reason_);
        e.offset_ = fault.offset_;
        return e;
    }

private:
    Kind kind_ = Kind::Damaged;
    std::optional<uint64_t> offset_;
    std::string reason_;
};

}  // namespace quorrin
