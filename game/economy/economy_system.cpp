#include "game/economy/economy_system.h"

#include <cassert>

#include "game/core/save_manager.h"

namespace quorrin {

std::uint32_t EconomySystem::GetGold() { return Instance().gold; }

void EconomySystem::SetGold(std::uint32_t goldAmount) {
    Instance().gold = goldAmount;
    Changed(false);
}

void EconomySystem::AddGold(std::uint32_t amountToAdd) {
    Instance().gold += amountToAdd;
    Changed(true);
}

void EconomySystem::RemoveGold(std::uint32_t amount) {
    assert(amount <= Instance().gold && "RemoveGold beyond the balance");
    Instance().gold -= amount;
    Changed(true);
}

// Balance first, then the display, then listeners, then the record and the file.
void EconomySystem::Changed(bool save) {
    auto& self = Instance();
    self.onDisplayGold.Raise(self.gold);
    self.onGoldChange.Raise();
    if (!save) return;
    SaveManager::UpdateGold(self.gold);
    SaveManager::SaveGlobal();
}

}  // namespace quorrin
