#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/physics/layers.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// Taps on characters: a press that no interface widget took, released within a few pixels of
// where it began, clicks the character under the pointer. Taps reach only 30 units from the
// camera and do nothing while the player walks.
class CharacterClicker : public SceneSingleton<CharacterClicker> {
public:
    static constexpr float MaxDistance = 30.f;
    // A press that wanders further than this (pixels) before release is a drag, not a tap.
    static constexpr float MaxTapTravel = 24.f;

    // Bodies on these layers are transparent to taps.
    engine::LayerMask ignoreLayers = 0;

    // True when a tap was released this frame on a character, which has been clicked.
    static bool Handle();
    static bool TestPositionForCharacter(bool click);

    void Update() override;
    void LateUpdate() override;

private:
    void Track();
    bool pressed_ = false;
    glm::vec2 pressAt_{0, 0};
    std::uint64_t trackedFrame_ = 0;
};

}  // namespace quorrin
