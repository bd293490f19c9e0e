/*
 * Turns the authored list of bosses into event objects and brings each boss into the world when
 * its event is activated. ReadBossEvents chooses the class by the entry's kind, and that class's
 * OnActivated does the rest: the lich is left to a spawner found in the scene, the cactus boss is
 * instantiated directly, and the battle bugs begin as nests around the player.
 */
#include "game/bosses/boss_events.h"

#include "engine/core/scene.h"
#include "game/bosses/battle_bugs.h"
#include "game/bosses/boss_trigger.h"
#include "game/bosses/mini_boss.h"
#include "game/combat/player_controller.h"
#include "game/core/game_scene.h"

namespace quorrin {

namespace {
glm::vec3 PlayerPosition() { return PlayerController::Position(); }
}  // namespace

void LichEvent::OnActivated() {
    // With no current scene, or no spawner in it, activation does nothing.
    if (!GameScene::HasCurrent()) return;
    if (auto* spawner = GameScene::Current().FindComponent<MiniBossSpawner>()) spawner->StartSpawnLoop();
}

void CactusBossEvent::OnActivated() {
    if (!GameScene::HasCurrent()) return;
    engine::Scene& scene = GameScene::Current();
    engine::Object& made = scene.Instantiate(boss);
    made.GetTransform().SetPosition(BossTrigger::PointForTheFight(PlayerPosition(), spawnDistance));
}

void BattleBugEvent::OnActivated() {
    BattleBugSpawner::CreateSmoke(PlayerPosition());
}

EventList ReadBossEvents(const engine::DataNode& list) {
    EventList events;
    for (const engine::DataNode& entry : list.Items()) {
        const std::string kind = entry["kind"].NonEmptyString();
        const std::string name = entry["name"].NonEmptyString();
        if (kind == "lich") {
            events.push_back(std::make_shared<LichEvent>(name));
        } else if (kind == "cactusBoss") {
            auto event = std::make_shared<CactusBossEvent>(name);
            // The authored value replaces the default of 15 and has to lie between 1 and 40.
            event->spawnDistance = entry["spawnDistance"].FloatBetween(1, 40);
            events.push_back(event);
        } else if (kind == "battleBugs") {
            events.push_back(std::make_shared<BattleBugEvent>(name));
        } else {
            // An unknown kind is reported against its own field, so the message points at the
            // faulty entry.
            entry["kind"].Fail("is not a boss event (lich, cactusBoss or battleBugs)");
        }
    }
    if (events.empty()) list.Fail("must hold at least one boss event");
    return events;
}

}  // namespace quorrin
