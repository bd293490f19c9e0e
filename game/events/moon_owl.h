#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/scene_singleton.h"
#include "game/villagers/npc.h"

namespace quorrin {

// What the owl and the ghost share: one gift from a list, handed over when their talk ends, after
// which they vanish and their event is over.
struct EventGift {
    static constexpr float LeaveDuration = 0.25f;
    // Adds one of `gifts` to the pack, shows it, ends the random event and sends `giver` away.
    static void Give(Npc& giver, const std::vector<std::string>& gifts);
};

// The friendly moon owl of its random event: found on a perch, it talks with the player, gives one
// gift and flies off, which ends its event.
class MoonOwl : public Npc {
public:
    static constexpr float LeaveDuration = EventGift::LeaveDuration;

    std::vector<std::string> itemGifts;  // resource names
    const DialogueScene* giveGift = nullptr;
    engine::Connection response_;
    bool givenGiftToday_ = false;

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
    std::string moonOwlSprite = "portrait_MoonOwl";

    void StartSpawnLoop();
    void Spawn();

private:
    engine::Routine SpawnLoop();
    engine::RoutineId loop_ = 0;
};

}  // namespace quorrin
