/*
 * Finds the player object by name for other code and keeps one process-wide flag that says whether
 * the player may move. The last call to write the flag wins.
 */
#include "game/quests/player_reach.h"

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/game_scene.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin {

namespace {
constexpr const char* kPlayerName = "Player";
bool movementAllowed = true;
}  // namespace

engine::Object* PlayerReach::Player() {
    // Looked up again once the cached player is gone, inactive or being destroyed, so callers
    // should ask each time and expect null.
    static engine::Handle<engine::Object> cached;
    if (engine::Object* player = cached.Get(); player && player->ActiveInHierarchy() && !player->IsDestroying())
        return player;
    cached = GameScene::HasCurrent() ? GameScene::Current().FindObject(kPlayerName) : nullptr;
    return cached.Get();
}

bool PlayerReach::IsPlayer(const engine::Object& object) {
    // Walks up the parents, so a child object of the player counts as the player.
    for (const engine::Object* o = &object; o; o = o->Parent())
        if (o->Name() == kPlayerName) return true;
    return false;
}

std::optional<glm::vec3> PlayerReach::Position() {
    if (const engine::Object* player = Player()) return player->GetTransform().Position();
    return std::nullopt;
}

void PlayerReach::SetAllowMovement(bool allow) { movementAllowed = allow; }

// Overwrites whatever SetAllowMovement set before. Without a menu object, movement is allowed.
void PlayerReach::AllowMovementByUi() { movementAllowed = !CanvasMenuUi::Exists() || !CanvasMenuUi::AnyOpen(); }

bool PlayerReach::MovementAllowed() { return movementAllowed; }

void PlayerReach::Reset() { movementAllowed = true; }

}  // namespace quorrin
