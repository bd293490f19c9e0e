/*
 * Reads the enemy catalogue from enemies.json and turns it into scene templates, a filled spawner
 * and the states and commands used to watch and steer enemies. The catalogue comes first, since
 * the spawn point checks, the templates and the spawner all draw on it. Kinds are linked to the
 * spawner by template name alone. The test for walkable ground is put off to a callback, because
 * the navigation mesh may not exist while the installer is still at work.
 */
#include "game/enemies/install.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "game/combat/character_stats.h"
#include "game/combat/combat_automation.h"
#include "game/combat/combat_target_system.h"
#include "game/villagers/tutorial_system.h"
#include "game/core/layers.h"
#include "game/core/world_layout.h"
#include "game/economy/resource_lookup.h"
#include "game/enemies/enemy_automation.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/enemy_template.h"
#include "game/enemies/goblin.h"

namespace quorrin::enemies {

namespace {

std::vector<std::string> ResourceNames() {
    std::vector<std::string> names;
    for (const ResourceData* r : ResourceLookup::GetAllTypes()) names.push_back(r->resourceName);
    return names;
}

// Spawn points stand out in the desert, never in the village, and (once the walking map knows
// every solid) on walkable ground.
void CheckSpawnPoints(Installer& installer, const engine::DataNode& points, const EnemyCatalog& catalog,
                      const WorldLayout& world) {
    // The index serves both lists, so a failure is reported against the very entry in the data
    // file. This holds only while the catalogue keeps the spawn points in the file's order.
    for (std::size_t i = 0; i < catalog.spawnLocations.size(); ++i) {
        const glm::vec3 p = catalog.spawnLocations[i];
        const glm::vec3 centre{world.villageCenter.x, 0, world.villageCenter.z};
        // The margin of 4 keeps enemies off the village's edge too. With a radius of 20, a point
        // exactly 24 from the centre fails and one at 25 passes. The centre is put at height 0, so
        // a point's own height counts towards the distance.
        if (glm::distance(p, centre) <= world.villageRadius + 4)
            points[i].Fail("lies in the village, whose ground is safe from enemies");
    }
    engine::Scene& scene = installer.Scene();
    // The callback may outlive this call and the catalogue in Install, so it holds its own copies
    // of the points and locations. The scene is held by reference and must still exist when it
    // runs.
    installer.AfterInstall([&scene, points, spawns = catalog.spawnLocations] {
        auto* nav = scene.GetSystem<engine::Navigation>();
        // A scene without navigation or without a built mesh skips the test instead of failing
        // every point.
        if (!nav || !nav->Mesh()) return;
        for (std::size_t i = 0; i < spawns.size(); ++i)
            if (!nav->SamplePosition(spawns[i], 1.5f).found) points[i].Fail("is not on walkable ground");
    });
}

// An aggro zone meets the player's body and nothing else.
void KeepAggroZonesToThePlayer(engine::Scene& scene) {
    auto* physics = scene.GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    // Writes all 32 layers, so whatever was set for the aggro layer before is replaced: true for
    // the player's layer, false for the rest.
    for (int layer = 0; layer < 32; ++layer) physics->SetLayerCollision(AggroLayer, layer, layer == PlayerLayer);
}

}  // namespace

void Install(Installer& installer) {
    engine::Scene& scene = installer.Scene();
    const engine::DataNode data = installer.Data("enemies.json");
    const EnemyCatalog catalog = EnemyCatalog::Read(data, ResourceNames());
    CheckSpawnPoints(installer, data["spawnPoints"], catalog, WorldLayout::Read(installer.Data("world.json")));
    KeepAggroZonesToThePlayer(scene);

    auto& spawner = scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    for (const EnemyKind& kind : catalog.kinds) {
        EnemyTemplate::Register(scene, kind);
        spawner.enemies.push_back(kind.TemplateName());
    }
    spawner.spawnLocations = catalog.spawnLocations;
    // The goblin band's two kinds come only with their event, never with the desert's population.
    const engine::DataNode goblins = data["goblins"];
    const EnemyKind weak = EnemyKind::Read(goblins["weak"], ResourceNames());
    const EnemyKind strong = EnemyKind::Read(goblins["strong"], ResourceNames());
    GoblinCombat::Register(scene, "Goblin", weak);
    GoblinCombat::Register(scene, "StrongGoblin", strong);
    // Both loops are needed: the goblin kinds are not in the catalogue's list, so they would
    // otherwise get no kill reporting entry.
    for (const EnemyKind& kind : catalog.kinds) Assets::Add(std::make_shared<KillReportingKind>(kind.id));
    for (const EnemyKind* kind : {&weak, &strong}) Assets::Add(std::make_shared<KillReportingKind>(kind->id));
    // A new run counts its own kills.
    EnemyCombat::Kills().clear();

    spawner.tutorial = CombatTargetSystem::onTargetFound.Connect([] {
        TutorialSystem::ShowCarefulMummies();
    });

    installer.AddState("enemies", [] { return EnemyAutomation::Enemies(); });
    installer.AddState("kills", [] { return EnemyAutomation::Kills(); });
    installer.AddCommand("hurt", [](const std::string& arguments) { EnemyAutomation::Hurt(arguments); });
    installer.AddCommand("spawn", [](const std::string& arguments) { EnemyAutomation::Spawn(arguments); });
    installer.AddCommand("enemies", [](const std::string& arguments) {
        if (arguments != "clear") throw std::runtime_error("enemies needs: enemies clear");
        // Spawning stops first, so that no new enemies take the place of those being cleared.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
    });
    CombatAutomation::AddPlace("enemy", [](engine::Scene& s) { return EnemyAutomation::NearestLiving(s); });
}

}  // namespace quorrin::enemies
