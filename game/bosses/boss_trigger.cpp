#include "game/bosses/boss_trigger.h"

#include <limits>

#include "engine/core/scene.h"
#include "game/combat/cameras.h"
#include "game/combat/player_combat.h"
#include "game/core/game_manager.h"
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
    if (PlayerCombat::Exists()) playerDeath_ = PlayerCombat::Instance().onDeath.Connect([this] { EndEvent(); });
}

void BossTrigger::Activate() {
    if (!Events::Exists() || Events::CurrentBoss()) return;
    if (shield) shield->SetActive(true);
    if (blockedDoor) blockedDoor->SetActive(true);
    if (CameraImpulse::Exists()) CameraImpulse::Shake(ActivationShake);
    ParticleCreator::Upgrade(GetTransform().Position());
    ListenForPlayerDeath();
    Events::BossEvent();
}

void BossTrigger::EndEvent() {
    if (shield) shield->SetActive(false);
    if (blockedDoor) blockedDoor->SetActive(false);
}

bool BossTrigger::Closed() const { return shield && shield->ActiveSelf(); }

void BossTrigger::WinEvent() {
    if (!GameManager::Exists()) return;
    const std::uint32_t level = GameManager::BossLevel();
    // A count read from an old or strange save may sit at the top already; it stays there.
    if (level == std::numeric_limits<std::uint32_t>::max()) return;
    SaveManager::Record([level](GlobalSaveData& record) { record.bossLevel = level + 1; });
}

std::uint32_t BossTrigger::BossLevel() { return GameManager::Exists() ? GameManager::BossLevel() : 0; }

}  // namespace quorrin
