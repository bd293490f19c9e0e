/*
 * Regrows collectables in two ways. RandomResourceSpawner polls on a repeating timer and fills its
 * spot when empty. CactusSpawner runs in a circle: StartSpawning waits, CreateCactus plants, and
 * the planted cactus's OnDestroy calls StartSpawning again.
 */
#include "game/economy/resource_spawners.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/economy/world_item_references.h"

namespace quorrin {

namespace {
// Between MinDelayMinutes and MinDelayMinutes + RandomMaxDelayMinutes, in seconds.
template <class Spawner>
double RegrowDelay() {
    // With 0.2 for both constants this gives (0.2 + 0 to 0.2) * 60, so 12 to 24 seconds.
    return (Spawner::MinDelayMinutes + SpawnRandom::Draws().Range(0.f, static_cast<float>(Spawner::RandomMaxDelayMinutes))) *
           60.0;
}
}  // namespace

void RandomResourceSpawner::Start() {
    auto& scene = GetScene();
    scene.GetTimers().StartRepeating("CheckSpawn", RegrowDelay<RandomResourceSpawner>(), CheckInterval,
                                     [this] { CheckSpawn(); }, this);
}

void RandomResourceSpawner::CheckSpawn() {
    // Only an empty spot is filled, so the timer never stacks a second pickup on one that still
    // lies there.
    if (!currentResource) CreateResource();
}

void RandomResourceSpawner::CreateResource() {
    if (pool.empty()) throw std::logic_error(GetObject().Name() + " has nothing in its pool to spawn");
    auto& scene = GetScene();
    // A template listed twice in the pool is drawn twice as often.
    const auto& pick = pool[static_cast<std::size_t>(SpawnRandom::Draws().Range(0, static_cast<int>(pool.size())))];
    auto& item = scene.Instantiate(pick, &GetObject());
    item.GetTransform().SetPosition(GetTransform().Position());
    currentResource = &item;
}

void CactusSpawner::StartSpawning() {
    // A cactus may be destroyed while its spot is going too; no routine is started then.
    if (!IsActiveAndEnabled() || GetObject().IsDestroying()) return;
    StartRoutine(DelayCreateCactus());
}

engine::Routine CactusSpawner::DelayCreateCactus() {
    co_await engine::WaitForSeconds(RegrowDelay<CactusSpawner>());
    CreateCactus();
}

void CactusSpawner::CreateCactus() {
    auto& cactus = GetScene().Instantiate(WorldItemReferences::Instance().cactusPrefab, &GetObject());
    cactus.GetTransform().SetPosition(GetTransform().Position());
    currentCactus = &cactus;
    cactus.AddComponent<SpawnedCactus>().host = this;
}

void SpawnedCactus::OnDestroy() {
    // Runs however the cactus was destroyed, picked or not. The host may have gone first, hence
    // the test.
    if (host && host->GetObject().ActiveInHierarchy()) host->StartSpawning();
}

}  // namespace quorrin
