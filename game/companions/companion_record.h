#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/handle.h"
#include "game/companions/camel.h"
#include "game/companions/friend.h"
#include "game/save/world_record.h"

namespace quorrin {

// The companions' part of the world record: which Tobbins follow the player and which wait
// where, where each camel stands and whether the player rides it.
namespace CompanionRecord {
void Keep(const std::vector<engine::Handle<Friend>>& friends, const std::vector<engine::Handle<Camel>>& camels,
          WorldRecord& record);
// Returns how many entries name a Tobbin or camel this world does not have.
std::size_t Restore(const std::vector<engine::Handle<Friend>>& friends, const std::vector<engine::Handle<Camel>>& camels,
                    const WorldRecord& record);
}  // namespace CompanionRecord

}  // namespace quorrin
