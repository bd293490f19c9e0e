/*
 * Leaves one template from lootToDrop, picked at random, at the owner's position when the roll
 * against dropChance allows it.
 */
#include "game/economy/lootable.h"

#include <stdexcept>

#include "engine/core/scene.h"

namespace quorrin {

void Lootable::DropLoot() {
    auto& scene = GetScene();
    if (scene.GetRandom().Value() > dropChance) return;
    // An empty list throws only after the roll has succeeded.
    if (lootToDrop.empty()) throw std::logic_error(GetObject().Name() + " drops loot but has none to drop");
    const auto& pick = lootToDrop[static_cast<std::size_t>(scene.GetRandom().Range(0, static_cast<int>(lootToDrop.size())))];
    auto& loot = scene.Instantiate(pick);
    loot.GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace quorrin
