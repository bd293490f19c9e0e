#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

// The authored values of one tornado template.
struct TornadoTuning {
    std::string name;
    float damagePower = 5, moveSpeed = 1, targetOffset = 2;
    float radius = 1.6f, height = 6;
    float gatherTime = 0;  // seconds it rises in place, harmless, its wind swelling
};

// The authored values of the dunes' scarabs.
struct ScarabTuning {
    float enduranceSeconds = 3, moveSpeed = 5, alertRadius = 5;
};

// The figures of the world's events, built from low-poly shapes and particles.
struct EventLooks {
    // A swirling column of sand with debris circling in it, and its trigger volume.
    static engine::Object& Tornado(engine::Scene& scene, engine::Object* parent, const TornadoTuning& tuning);
    // The moon owl, standing on its feet at its object's origin, with a pale glow above it.
    static engine::Object& MoonOwl(engine::Scene& scene, engine::Object* parent);
    // A tall sandstone post with a crescent moon on top; the owl lands on its crossbar, `PerchTop`
    // above the ground.
    static engine::Object& OwlPerch(engine::Scene& scene, const glm::vec3& ground);
    static constexpr float PerchTop = 4.6f;
    // The village's straw practice dummy on its post, rocking when struck.
    static engine::Object& PracticeDummy(engine::Scene& scene, const glm::vec3& ground);
    // A small scarab of the dunes on its navigation agent, and a turtle resting in the sand.
    static engine::Object& Scarab(engine::Scene& scene, const glm::vec3& ground, const ScarabTuning& tuning);
    static engine::Object& Turtle(engine::Scene& scene, const glm::vec3& ground, float turn);
    // The friendly ghost, a floating see-through sheet, and the tall stone it haunts.
    static engine::Object& Ghost(engine::Scene& scene, engine::Object* parent);
    static engine::Object& Tombstone(engine::Scene& scene, const glm::vec3& ground);
    static constexpr float GhostHover = 0.6f;
};

// Floats the ghost's figure up and down with a slow sway.
class GhostFloat : public engine::Component {
public:
    void Update() override;

private:
    float time_ = 0;
};

// Bobs its object and turns it to and fro now and then: an owl looking about.
class OwlIdle : public engine::Component {
public:
    void Update() override;

private:
    float time_ = 0;
};

}  // namespace quorrin
