#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The draws of the spawn points (what grows, and when): a stream of their own, so what grows in
// the desert never shifts the rest of the game's chances. It follows the run's seed.
class SpawnRandom : public SceneSingleton<SpawnRandom> {
public:
    engine::Random random;
    static engine::Random& Draws() { return Instance().random; }
};

// A place in the world that keeps one collectable lying about: it checks every minute and
// puts a new one, drawn from its pool, where the last was taken.
class RandomResourceSpawner : public engine::Component {
public:
    static constexpr double MinDelayMinutes = 0.2;
    static constexpr double RandomMaxDelayMinutes = 0.2;
    static constexpr double CheckInterval = 60;

    std::vector<std::string> pool;  // pickup templates
    engine::Handle<engine::Object> currentResource;

    void CreateResource();
    void CheckSpawn();
    void Start() override;
};

// A spot on the cactus farm where a cactus grows back a little while after it was picked.
class CactusSpawner : public engine::Component {
public:
    static constexpr double MinDelayMinutes = 0.2;
    static constexpr double RandomMaxDelayMinutes = 0.2;

    engine::Handle<engine::Object> currentCactus;

    void StartSpawning();
    void CreateCactus();
    void Start() override { StartSpawning(); }

private:
    engine::Routine DelayCreateCactus();
};

// Rides on a grown cactus and tells its spot when the cactus is taken.
class SpawnedCactus : public engine::Component {
public:
    engine::Handle<CactusSpawner> host;
    void OnDestroy() override;
};

// Marks the cactus farm's object in the village.
class CactusFarm : public SceneSingleton<CactusFarm> {};

}  // namespace quorrin
