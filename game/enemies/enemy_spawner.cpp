/*
 * Fills the desert with enemies and creates single ones on request. The start of play leads
 * through Init to InitRoutine, which spawns a first batch and then loops over SpawnNew until
 * StopSpawning ends it. The static spawn methods reach the scene's spawner through Instance, and
 * every spawn ends in Create. The templates named in the lists must be registered with the scene
 * before anything is spawned.
 */
#include "game/enemies/enemy_spawner.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/keep_out_zone.h"
#include "game/enemies/enemy.h"

namespace quorrin {

void EnemySpawner::SetUp() {
    population_ = GameManager::Instance().onBeginPopulation.Connect([] { Init(); });
}

void EnemySpawner::Init() {
    // A second start would run two spawning loops side by side.
    if (IsActive()) return;
    EnemySpawner& self = Instance();
    self.StartRoutine(self.InitRoutine());
}

engine::Routine EnemySpawner::InitRoutine() {
    isActive = true;
    co_await engine::WaitForSeconds(1);
    // The opening batch does not look at MaxEnemiesAlive; it relies on StartSpawnCount being the
    // smaller number, 6 against 8.
    SpawnMultiple(StartSpawnCount);
    while (true) {
        co_await engine::WaitForSeconds(GetScene().GetRandom().Range(MinDelayBetweenSpawns, MaxDelayBetweenSpawns));
        // The count is read after the wait, so deaths during the wait make room at once. Each
        // round adds one enemy at most.
        if (currentEnemiesAlive < MaxEnemiesAlive) SpawnNew();
    }
}

// Counts the Enemy components in the current scene, whoever spawned them, and does not use
// currentEnemiesAlive.
int EnemySpawner::EnemyCount() {
    if (!GameScene::HasCurrent()) return 0;
    return static_cast<int>(GameScene::Current().FindComponents<Enemy>().size());
}

// Collects the points that qualify, then draws one index. The pointers refer into spawnLocations,
// which must not change before the chosen point is copied out.
std::optional<glm::vec3> EnemySpawner::DrawSpawnLocation(const glm::vec3& player) {
    std::vector<const glm::vec3*> far;
    const bool zone = KeepOutZone::Active();
    for (const glm::vec3& p : spawnLocations)
        if (glm::distance(p, player) > MinPlayerDistance && !(zone && KeepOutZone::Inside(p, Enemy::kTurnAwayMargin)))
            far.push_back(&p);
    if (far.empty()) return std::nullopt;
    return *far[static_cast<std::size_t>(GetScene().GetRandom().Range(0, static_cast<int>(far.size())))];
}

void EnemySpawner::SpawnNew() {
    if (enemies.empty()) return;
    engine::Random& random = GetScene().GetRandom();
    const std::string& kind = enemies[static_cast<std::size_t>(random.Range(0, static_cast<int>(enemies.size())))];
    const glm::vec3 player = PlayerController::Position();
    std::optional<glm::vec3> at = DrawSpawnLocation(player);
    if (!at) return;
    // Only an enemy that was really made is counted, since the count decides when the loop may add
    // another.
    if (Create(kind, *at, &GetObject())) ++currentEnemiesAlive;
}

void EnemySpawner::SpawnMultiple(int num) {
    for (int i = 0; i < num; ++i) SpawnNew();
}

Enemy* EnemySpawner::Create(const std::string& templateName, const glm::vec3& pos, engine::Object* parent) {
    engine::Scene& scene = Instance().GetScene();
    engine::Object& object = scene.Instantiate(templateName, parent);
    object.GetTransform().SetPosition(pos);
    return object.GetComponent<Enemy>();
}

Enemy* EnemySpawner::SpawnAtPosition(const glm::vec3& pos) {
    EnemySpawner& self = Instance();
    if (self.enemies.empty()) return nullptr;
    const int pick = self.GetScene().GetRandom().Range(0, static_cast<int>(self.enemies.size()));
    return Create(self.enemies[static_cast<std::size_t>(pick)], pos, nullptr);
}

// The prefix must match EnemyKind::TemplateName: "mummy" looks for "Enemy_mummy". Neither the cap
// nor the distance to the player is checked, but the new enemy counts, so the loop holds back
// accordingly.
Enemy* EnemySpawner::SpawnKind(const std::string& kindId, const glm::vec3& pos) {
    EnemySpawner& self = Instance();
    const std::string templateName = "Enemy_" + kindId;
    if (std::find(self.enemies.begin(), self.enemies.end(), templateName) == self.enemies.end()) return nullptr;
    Enemy* enemy = Create(templateName, pos, &self.GetObject());
    if (enemy) ++self.currentEnemiesAlive;
    return enemy;
}

Enemy* EnemySpawner::CactusEnemy(const glm::vec3& pos) {
    EnemySpawner& self = Instance();
    if (self.cactusEnemies.empty()) return nullptr;
    const int pick = self.GetScene().GetRandom().Range(0, static_cast<int>(self.cactusEnemies.size()));
    return Create(self.cactusEnemies[static_cast<std::size_t>(pick)], pos, nullptr);
}

void EnemySpawner::KillAll() {
    if (!GameScene::HasCurrent()) return;
    engine::Scene& scene = GameScene::Current();
    for (Enemy* enemy : scene.FindComponents<Enemy>()) scene.Destroy(enemy->GetObject());
}

// isActive is left as it was, so a later Init does not start the loop again, while Populating
// turns false. Enemies already alive stay.
void EnemySpawner::StopSpawning() {
    Instance().StopAllRoutines();
    Instance().stopped_ = true;
}

}  // namespace quorrin
