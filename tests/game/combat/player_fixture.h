#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/combat/combat_automation.h"
#include "game/combat/game_character.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_spawner.h"
#include "support/drawn_ground.h"
#include "support/world_fixture.h"

namespace testing_support {

// A character that counts the taps it gets.
struct TapCounter : quorrin::GameCharacter {
    int clicks = 0;
    void Clicked() override { ++clicks; }
};

// The real world after Play, with the player's controls at hand.
class PlayerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Launch();
        Click("Play");
        Seconds(2.5);
        ASSERT_TRUE(quorrin::GameManager::IsInit());
        // The player is watched on its own: wandering enemies (placed by the random source, so
        // anywhere) would start fights and the first-fight warning would stop the game.
        quorrin::EnemySpawner::StopSpawning();
        quorrin::EnemySpawner::KillAll();
        quorrin::GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Seconds(0.5);
    }

    engine::Scene& Scene() { return game->scene; }
    engine::Input& Input() { return game->scene.GetInput(); }
    quorrin::PlayerController& Player() { return quorrin::PlayerController::Instance(); }
    glm::vec3 At() { return quorrin::PlayerController::Position(); }
    static glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }
    // The drawn sand (or dune) under the player.
    float Sand() { return DrawnGround(Scene()).HeightAt(At().x, At().z).value_or(0.f); }

    // On the ground at (x, z), standing still.
    void Teleport(float x, float z) {
        quorrin::CombatAutomation::Teleport(game->scene, std::to_string(x) + " " + std::to_string(z));
        Frames(2);
    }
    void Hold(engine::Key key) { Input().PressKey(key); }
    void Release(engine::Key key) { Input().ReleaseKey(key); }
    // A press and release at the screen point where `world` is seen.
    void TapAt(glm::vec3 world) {
        engine::Camera* camera = engine::Camera::Main(game->scene);
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        ASSERT_GT(screen.z, 0.f);
        Input().PointerPress({screen.x, screen.y});
        Frames(1);
        Input().PointerRelease({screen.x, screen.y});
        Frames(1);
    }
    // A tappable character with a solid box, standing at `at`.
    TapCounter& Villager(glm::vec3 at) {
        auto& o = game->scene.CreateObject("Villager");
        o.GetTransform().localPosition = at;
        o.AddComponent<engine::BoxCollider>(glm::vec3(1.f, 2.f, 1.f)).SetCenter({0, 1, 0});
        return o.AddComponent<TapCounter>();
    }
};

}  // namespace testing_support
