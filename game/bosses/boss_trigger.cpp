#include "game/bosses/boss_trigger.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "game/combat/cameras.h"
#include "game/combat/player_combat.h"
#include "game/core/game_manager.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/effects/particle_creator.h"
#include "game/events/events.h"

namespace quorrin {

void BossTrigger::Start() {
    ended_ = Events::OnEnd.Connect([this] { EndEvent(); });
    won_ = Events::OnWinBoss.Connect([] { WinEvent(); });
    ListenForPlayerDeath();
}

// The player's death drops its listeners each time, so every fight listens anew.
void BossTrigger::ListenForPlayerDeath() {
    playerDeath_ = PlayerCombat::Instance().onDeath.Connect([this] { EndEvent(); });
}

void BossTrigger::Activate() {
    if (Events::CurrentBoss()) return;
    if (shield) shield->SetActive(true);
    if (blockedDoor) blockedDoor->SetActive(true);
    WallsChanged();
    CameraImpulse::Shake(ActivationShake);
    ParticleCreator::Upgrade(GetTransform().Position());
    ListenForPlayerDeath();
    Events::BossEvent();
}

void BossTrigger::EndEvent() {
    const bool wasClosed = Closed() || (blockedDoor && blockedDoor->ActiveSelf());
    if (shield) shield->SetActive(false);
    if (blockedDoor) blockedDoor->SetActive(false);
    if (wasClosed) WallsChanged();
}

// The shield's wall and the door block are solids of the walking map: walkers inside keep
// inside while it is up, and those outside go round. They stop bodies at once; the map takes
// them in a few frames later, built away from the frame, as the boss is still on its way then.
void BossTrigger::WallsChanged() {
    if (auto* nav = GetScene().GetSystem<engine::Navigation>()) nav->RequestRebuildInBackground();
}

bool BossTrigger::Closed() const { return shield && shield->ActiveSelf(); }

const BossTrigger* BossTrigger::ClosedArenaAround(const glm::vec3& point) {
    if (!GameScene::HasCurrent()) return nullptr;
    for (const BossTrigger* stone : GameScene::Current().FindComponents<BossTrigger>())
        if (stone->Closed() && stone->HoldsWithin(point, 0)) return stone;
    return nullptr;
}

bool BossTrigger::HoldsWithin(const glm::vec3& point, float margin) const {
    const glm::vec3 centre = GetTransform().Position();
    return glm::length(glm::vec2(point.x - centre.x, point.z - centre.z)) <= radius - margin;
}

glm::vec3 BossTrigger::FarSide(const glm::vec3& from, float margin) const {
    const glm::vec3 centre = GetTransform().Position();
    glm::vec2 away(centre.x - from.x, centre.z - from.z);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec2(0, 1);
    const float reach = std::max(0.f, radius - margin);
    return {centre.x + away.x * reach, centre.y, centre.z + away.y * reach};
}

glm::vec3 BossTrigger::PointForTheFight(const glm::vec3& around, float distance, float margin) {
    constexpr int Draws = 16;
    glm::vec3 point = RandomNavSphere(around, distance, -1);
    const BossTrigger* arena = ClosedArenaAround(around);
    if (!arena) return point;
    for (int i = 0; i < Draws && !arena->HoldsWithin(point, margin); ++i) point = RandomNavSphere(around, distance, -1);
    if (arena->HoldsWithin(point, margin)) return point;
    const glm::vec3 centre = arena->GetTransform().Position();
    glm::vec2 out(point.x - centre.x, point.z - centre.z);
    const float reach = std::max(0.f, arena->radius - margin);
    if (glm::length(out) > reach) out = glm::normalize(out) * reach;
    return {centre.x + out.x, point.y, centre.z + out.y};
}

void BossTrigger::WinEvent() {
    const std::uint32_t level = GameManager::BossLevel();
    // A count read from an old or strange save may sit at the top already; it stays there.
    if (level == std::numeric_limits<std::uint32_t>::max()) return;
    SaveManager::Record([level](GlobalSaveData& record) { record.bossLevel = level + 1; });
}

std::uint32_t BossTrigger::BossLevel() { return GameManager::BossLevel(); }

}  // namespace quorrin
