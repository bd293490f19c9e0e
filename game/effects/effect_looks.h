#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace quorrin {

// One emitter of an effect, as authored.
struct EmitterLook {
    std::string picture = "disc";  // disc, ring, star, spark, heart, puff, square
    glm::vec4 color{1.f}, colorAlt{1.f}, endColor{1.f, 1.f, 1.f, 0.f};
    std::vector<engine::ParticleBurst> bursts;
    float rate = 0, duration = 1;
    bool looping = false;
    float lifetimeMin = 1, lifetimeMax = 1, speedMin = 1, speedMax = 1, sizeMin = 0.3f, sizeMax = 0.3f;
    float sizeStart = 1, sizeEnd = 1;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float radius = 0.2f, angle = 25;
    glm::vec3 gravity{0.f}, offset{0.f}, rotation{0.f};
    float drag = 0, spin = 0, framesPerSecond = 0;
    bool additive = false, worldSpace = true;
    int maxParticles = 400;

    void ApplyTo(engine::ParticleSystem& system) const;
};

// A whole effect: emitters, and a small model for the marks that are shapes, not particles.
struct EffectLook {
    std::string name;
    std::vector<EmitterLook> layers;
    std::string model;      // "" or "exclamation"
    float lifetime = 0;     // > 0: removed after this long whatever its emitters do
    glm::vec3 rotation{0.f};

    // An effect spawned plainly must remove itself: a fixed lifetime or no looping emitter.
    bool EndsByItself() const;
};

// The authored looks of the particle effects (data/effects.json): each becomes a template of the
// scene, named after the effect. Under "emitters" stand the single emitters that figures, pickups
// and creatures wear (a glow, a trail, a mist), built onto them by name.
class EffectLooks {
public:
    static constexpr const char* EmittersField = "emitters";
    using Emitters = std::map<std::string, EmitterLook>;
    // Faults throw engine::DataError worded "effects.json: field: problem".
    static std::vector<EffectLook> Load(const engine::DataNode& root);
    static Emitters LoadEmitters(const engine::DataNode& root);
    static void Register(engine::Scene& scene, const std::vector<EffectLook>& looks);
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, const EffectLook& look);
};

// On an effect's root: removes it once its emitters have finished (or its lifetime is up), and
// lets a shrinking root shrink its particles too.
class EffectLifetime : public engine::Component {
public:
    float lifetime = 0;
    // Off for a temporary effect: whoever spawned it decides when it goes.
    bool removeWhenDone = true;

    void Update() override;
    void LateUpdate() override;

private:
    float age_ = 0;
    bool gone_ = false;
};

}  // namespace quorrin
