/*
 * Every two seconds or so, spawns monsters for active kill quests just outside the keep-out zone,
 * once the player has been free to move for a while and is near it. Update holds the timing and
 * the conditions, and Gather counts what already stands near and tops it up. played_ and called_
 * last from check to check, so a quest's total of visitors stays bounded.
 */
#include "game/quests/quest_visitors.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "game/combat/character_stats.h"
#include "game/combat/player_controller.h"
#include "game/core/keep_out_zone.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/quests/quest_kinds.h"
#include "game/quests/quest_manager.h"
#include "game/quests/quest_stats_manager.h"

namespace quorrin {

void QuestVisitors::Update() {
    if (!PlayerController::Instance().allowMovement_) return;
    played_ += GetScene().Time().game.deltaTime;
    const double now = GetScene().Time().game.time;
    if (played_ < ArriveAfterSeconds || now < nextCheck_) return;
    nextCheck_ = now + CheckSeconds;
    // They come to a player about the village, not to one already out in the dunes.
    if (!KeepOutZone::Active() || !EnemySpawner::Populating() || !KeepOutZone::Inside(PlayerController::Position(), NearMargin)) return;
    for (const QuestData* quest : QuestManager::ActiveQuests())
        if (const auto* kill = dynamic_cast<const KillQuest*>(quest); kill && kill->comesNear > 0 && kill->type)
            Gather(*kill);
}

void QuestVisitors::Gather(const KillQuest& quest) {
    const std::uint32_t killed = QuestStatsManager::Count(quest.type->id);
    if (killed >= quest.requiredCount) return;
    // The test above keeps this unsigned subtraction from wrapping. With comesNear 3 and 4 of 5
    // kills done, 1 is wanted.
    const int wanted = static_cast<int>(std::min(quest.comesNear, quest.requiredCount - killed));
    const float radius = KeepOutZone::Instance().radius;
    int near = 0;
    for (Enemy* enemy : GetScene().FindComponents<Enemy>()) {
        const auto* combat = enemy->GetObject().GetComponent<EnemyCombat>();
        if (enemy->kindId == quest.type->id && enemy->state != Enemy::State::Dead && combat && combat->Alive() &&
            KeepOutZone::DistanceFromCenter(enemy->GetTransform().Position()) < radius + NearMargin)
            ++near;
    }
    int& called = called_[quest.id];
    const int cap = 2 * static_cast<int>(quest.comesNear);
    // At the fence on the player's side, a few steps apart.
    const glm::vec3 centre = KeepOutZone::Instance().center;
    const glm::vec3 player = PlayerController::Position();
    const float bearing = std::atan2(player.z - centre.z, player.x - centre.x);
    auto* nav = GetScene().GetSystem<engine::Navigation>();
    // Each spot costs a try even when it is skipped, so 2 wanted visitors get at most 6 spots per
    // check.
    for (int i = 0; near < wanted && called < cap && i < wanted * 3; ++i) {
        // Spots fan out from the player's bearing: i = 0, 1, 2, 3, 4 gives 0, +18, -18, +36, -36
        // degrees.
        const float angle = bearing + glm::radians(18.f * static_cast<float>((i + 1) / 2) * (i % 2 ? 1.f : -1.f));
        // 12 beyond the edge is inside the NearMargin of 16, so a visitor that stays put is
        // counted at the next check instead of being called again.
        glm::vec3 at = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * (radius + FenceMargin);
        if (nav && nav->Mesh()) {
            const auto ground = nav->SamplePosition(at, 2.f);
            if (!ground.found || KeepOutZone::Inside(ground.position, 1)) continue;
            at = ground.position;
        }
        if (!EnemySpawner::SpawnKind(quest.type->id, at)) return;
        ++near;
        ++called;
    }
}

}  // namespace quorrin
