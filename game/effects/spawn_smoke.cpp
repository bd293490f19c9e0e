/*
 * Compares the squared distance to the player with two limits each frame and raises one of two
 * static events, which all smokes share.
 */
#include "game/effects/spawn_smoke.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/effects/player_body.h"

namespace quorrin {

engine::Event<>& SpawnSmoke::OnPlayerNear() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& SpawnSmoke::OnDespawn() {
    static engine::Event<> event;
    return event;
}

void SpawnSmoke::Update() {
    const engine::Object* player = PlayerBody::Find(GetScene());
    if (!player) return;
    glm::vec3 d = player->GetTransform().Position() - GetTransform().Position();
    float d2 = glm::dot(d, d);
    // By default the limits are 60 and 12 units squared, so a player 30 away gives 900 and raises
    // neither event.
    if (d2 > despawnDistance)
        Despawn();
    else if (d2 < activationDistance)
        OnPlayerNear().Raise();
}

}  // namespace quorrin
