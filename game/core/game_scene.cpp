/*
 * Keeps a pointer to the running scene without owning it; after Set with null, HasCurrent is false
 * and Current throws.
 */
#include "game/core/game_scene.h"

#include <stdexcept>

namespace quorrin {

namespace {
engine::Scene* current = nullptr;
}

engine::Scene& GameScene::Current() {
    if (!current) throw std::logic_error("no game scene is running");
    return *current;
}

bool GameScene::HasCurrent() { return current != nullptr; }

void GameScene::Set(engine::Scene* scene) { current = scene; }

}  // namespace quorrin
