#pragma once
#include <filesystem>

#include "engine/core/data_reader.h"
#include "game/save/save_records.h"

namespace quorrin {

// The record a new game starts from, authored in the same shape the save tool prints.
GlobalSaveData ReadAuthoredRecord(const engine::DataNode& node);

}  // namespace quorrin
