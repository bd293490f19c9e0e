#pragma once
#include <cstdint>
#include <string>

#include "game/core/assets.h"

namespace quorrin {

// One authored goal of the campaign. The kinds (kill, item, building, boss) read the player's
// progress live each time they are asked; a quest holds no state of its own.
class QuestData : public Asset {
public:
    std::string character;  // icon of the villager who asks
    std::string id;
    std::string name;
    std::string description;
    std::uint32_t reward = 0;

    // Called once when the quest becomes active in a run (at load or when chained in).
    virtual void OnActivated() = 0;
    virtual void Refresh() = 0;
    // Pays out and consumes what the quest asked for; does nothing unless it is fulfilled.
    virtual void Submit() = 0;
    virtual bool IsFulfilled() const = 0;
    virtual std::string ProgressText() const = 0;
};

}  // namespace quorrin
