#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/combat/game_character.h"
#include "game/core/keep_out_zone.h"

namespace quorrin {

class SafeAreaRing;

// The village's protector shrine. It keeps the safe area round the village: inside it the player
// heals and hears the village music, the monsters are turned back at its edge (they ask the
// area, a KeepOutZone, themselves), and crossing its edge is announced. A tap opens the
// protector screen, where gold widens the area.
class VillageProtector : public GameCharacter {
public:
    static constexpr int startRadius = 4;
    static constexpr int maxRadius = 48;
    static constexpr float kMessageSeconds = 4;

    engine::Handle<KeepOutZone> protectedArea;
    engine::Handle<SafeAreaRing> effect;

    static VillageProtector& Instance();
    static bool Exists();
    static glm::vec3 Position();

    // Clamped to [startRadius, maxRadius]; a value that is no number at all counts as the
    // smallest, so a damaged save can never leave the village unguarded or the area endless.
    static void SetRadius(float newRadius);
    // The player's widening: the new radius, kept in the save.
    static void SaveRadius(float newRadius);
    static float GetRadius();
    static void IncreaseRadius(float increaseAmount);
    static bool IsMax();
    static std::uint32_t GetUpgradeCost(float level);
    static bool PlayerInside() { return Exists() && Instance().playerInside_; }

    void Clicked() override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void PlayerEntered();
    void PlayerStays();
    void PlayerLeft();

    static inline engine::Handle<VillageProtector> instance_;
    bool playerInside_ = false;
    bool villageMusicAsked_ = false;
};

}  // namespace quorrin
