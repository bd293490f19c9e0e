#include "game/economy/economy_system.h"

#include <limits>
#include <string>

#include "engine/core/log.h"

#include "game/core/save_manager.h"

namespace quorrin {

std::uint32_t EconomySystem::GetGold() { return Instance().gold; }

void EconomySystem::SetGold(std::uint32_t goldAmount) {
    Instance().gold = goldAmount;
    Changed(false);
}

// A balance at the top stays there rather than wrapping to nothing.
void EconomySystem::AddGold(std::uint32_t amountToAdd) {
    auto& gold = Instance().gold;
    gold = amountToAdd > std::numeric_limits<std::uint32_t>::max() - gold ? std::numeric_limits<std::uint32_t>::max()
                                                                         : gold + amountToAdd;
    Changed(true);
}

// Callers test the balance first; one that did not empties it rather than wrapping to four
// billion.
void EconomySystem::RemoveGold(std::uint32_t amount) {
    auto& gold = Instance().gold;
    if (amount > gold) engine::Log::Error("quorrin: " + std::to_string(amount) + " gold taken from a balance of " +
                                          std::to_string(gold) + "; the balance stops at 0");
    gold = amount > gold ? 0 : gold - amount;
    Changed(true);
}

// Balance first, then the display, then listeners, then the record and the file.
void EconomySystem::Changed(bool save) {
    auto& self = Instance();
    self.onDisplayGold.Raise(self.gold);
    self.onGoldChange.Raise();
    if (!save) return;
    SaveManager::Record([&self](GlobalSaveData& record) { record.gold = self.gold; });
}

}  // namespace quorrin
