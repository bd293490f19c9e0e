#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/save/save_file_error.h"
#include "game/save/save_records.h"

namespace quorrin {

// The record as the one binary message the save file holds.
std::vector<uint8_t> EncodeSaveMessage(const GlobalSaveData& data);

// Reads the message at the start of `bytes`; whatever follows its end record is ignored.
// Throws SaveFileError for anything that is not a readable save.
GlobalSaveData DecodeSaveMessage(std::span<const uint8_t> bytes);

}  // namespace quorrin
