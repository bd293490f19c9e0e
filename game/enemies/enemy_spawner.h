#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class Enemy;

// Keeps the desert populated: a first batch when play begins, then one more every 10 to 20
// seconds while fewer than eight are alive, always at a spawn point well away from the player.
class EnemySpawner : public SceneSingleton<EnemySpawner> {
public:
    static constexpr std::int32_t MaxEnemiesAlive = 8;
    static constexpr float MinDelayBetweenSpawns = 10;
    static constexpr float MaxDelayBetweenSpawns = 20;
    static constexpr std::int32_t StartSpawnCount = 6;
    // A spawn point must lie farther than this from the player.
    static constexpr float MinPlayerDistance = 30;

    std::vector<std::string> enemies;       // templates of the ordinary kinds
    std::vector<std::string> cactusEnemies;  // the cactus boss's minions
    std::vector<glm::vec3> spawnLocations;
    std::int32_t currentEnemiesAlive = 0;
    bool isActive = false;
    // The warning about mummies at the first fight; held here so it goes with the world.
    engine::Connection tutorial;

    static void Init();
    static bool IsActive() {
        const EnemySpawner* spawner = Find();
        return spawner && spawner->isActive;
    }
    // The desert is being peopled: play began and nobody stopped it (StopSpawning).
    static bool Populating() { return IsActive() && !Instance().stopped_; }
    static int EnemyCount();
    void SpawnNew();
    void SpawnMultiple(int num);
    static Enemy* SpawnAtPosition(const glm::vec3& pos);
    static Enemy* CactusEnemy(const glm::vec3& pos);
    // One more of the desert's population, of the kind named, at `pos` (null for an unknown kind).
    static Enemy* SpawnKind(const std::string& kindId, const glm::vec3& pos);
    static void KillAll();
    static void StopSpawning();
    // An enemy removed itself at the end of its death.
    static void EnemyRemoved() { --Instance().currentEnemiesAlive; }

    // A point farther than MinPlayerDistance from `player` and outside the village's safe area,
    // drawn uniformly among those that are; none when no point is (the attempt is then skipped).
    std::optional<glm::vec3> DrawSpawnLocation(const glm::vec3& player);

protected:
    // Play begins the population.
    void SetUp() override;

private:
    bool stopped_ = false;
    engine::Connection population_;
    engine::Routine InitRoutine();
    engine::Routine TrySpawn();
    static Enemy* Create(const std::string& templateName, const glm::vec3& pos, engine::Object* parent);
};

}  // namespace quorrin
