#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/routine.h"
#include "game/combat/game_character.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The friendly moon owl of its random event: found on a perch, it greets the player, gives one
// gift and flies off, which ends its event.
class MoonOwl : public GameCharacter {
public:
    static constexpr float maxInteractDistance = 6;
    static constexpr float LeaveDuration = 0.25f;

    std::vector<std::string> itemGifts;  // resource names
    std::string greeting;
    bool _givenGiftToday = false;

    void Clicked() override;
    void GiveItemGift();
};

// Keeps the owl's perches and, when the event is drawn, waits for the player to be out in the
// desert before it places the owl on one of them and announces it.
class MoonOwlSpawner : public SceneSingleton<MoonOwlSpawner> {
public:
    static constexpr float CheckFrequency = 5;
    static constexpr float MinPlayerDistance = 25;

    std::vector<glm::vec3> possibleSpawnPositions;  // where an owl stands on each perch
    std::string owlPrefab = "MoonOwl";
    std::string moonOwlSprite = "star";

    void StartSpawnLoop();
    void Spawn();

private:
    engine::Routine SpawnLoop();
    engine::RoutineId _loop = 0;
};

}  // namespace quorrin
