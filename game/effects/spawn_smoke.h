#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace quorrin {

// The smoke that marks a battle-bug nest: it wakes the nest's spawner while the player is near and
// asks for the smoke to go when the player has wandered far away. The spawner listens to the two
// events; both distances are squared, as compared with the squared distance to the player.
class SpawnSmoke : public engine::Component {
public:
    float despawnDistance = 60 * 60;
    float activationDistance = 12 * 12;

    // Raised every frame while the player is within the activation distance.
    static engine::Event<>& OnPlayerNear();
    // Raised when the smoke should be removed.
    static engine::Event<>& OnDespawn();

    static void Despawn() { OnDespawn().Raise(); }
    void Update() override;
};

}  // namespace quorrin
