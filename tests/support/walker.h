#pragma once
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/layers.h"

namespace testing_support {

// Something that walks into things: a capsule moved by hand, as the player's or a companion's
// body is moved by its controller. Name it "Player" to stand in for the player.
inline engine::Object& Walker(engine::Scene& scene, const std::string& name, glm::vec3 at) {
    auto& body = scene.CreateObject(name);
    body.layer = quorrin::CharacterLayer;
    body.GetTransform().localPosition = at;
    body.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f).SetCenter({0, 0.9f, 0});
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    return body;
}

}  // namespace testing_support
