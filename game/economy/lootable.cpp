/*
 * Decides whether a creature leaves a pickup and spawns the chosen template at the creature's
 * position, with the draws taken from the scene's generator.
 */
#include "game/economy/lootable.h"

#include <stdexcept>

#include "engine/core/scene.h"

namespace quorrin {

std::optional<std::size_t> Lootable::Choose(engine::Random& random, float dropChance, std::size_t count) {
    if (count == 0 || random.Value() > dropChance) return std::nullopt;
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
}

void Lootable::DropLoot() {
    auto& scene = GetScene();
    // Choose would quietly return nothing for an empty list, so this check comes first and makes
    // it an error whatever the chance.
    if (lootToDrop.empty()) throw std::logic_error(GetObject().Name() + " drops loot but has none to drop");
    const auto pick = Choose(scene.GetRandom(), dropChance, lootToDrop.size());
    if (!pick) return;
    auto& loot = scene.Instantiate(lootToDrop[*pick]);
    loot.GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace quorrin
