#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/save/save_file_error.h"
#include "game/save/save_records.h"

namespace quorrin {

// The largest save the reader takes; a real one is a few kilobytes.
inline constexpr std::size_t MaxSaveMessageBytes = std::size_t(64) << 20;

inline std::string TooLargeMessage(std::uint64_t size) {
    return "save file of " + std::to_string(size) + " bytes is larger than the reader's limit of " +
           std::to_string(MaxSaveMessageBytes >> 20) + " MiB";
}

// The record as the one binary message the save file holds.
std::vector<uint8_t> EncodeSaveMessage(const GlobalSaveData& data);

// Reads the message at the start of `bytes`; whatever follows its end record is ignored.
// Throws SaveFileError for anything that is not a readable save.
GlobalSaveData DecodeSaveMessage(std::span<const uint8_t> bytes);

}  // namespace quorrin
