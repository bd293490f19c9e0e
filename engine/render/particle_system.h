#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    glm::vec4 startColor{1.f};
    float startSize = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
    float rotation = 0.f;  // degrees about the view axis
    int frameOffset = 0;

    float Progress() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 10;
};

// CPU particles simulated in Update on game time (or real time), drawn as camera-facing quads.
// Random draws come from the system's own generator so effects never disturb the game's
// random sequence.
class ParticleSystem : public Component {
public:
    // Main
    float duration = 5.f;          // length of one cycle
    bool looping = true;
    bool playOnAwake = true;
    bool useRealTime = false;
    bool worldSpace = true;        // particles stay where they were emitted when the object moves
    int maxParticles = 1000;
    float startLifetimeMin = 1.f, startLifetimeMax = 1.f;
    float startSpeedMin = 2.f, startSpeedMax = 2.f;
    float startSizeMin = 0.4f, startSizeMax = 0.4f;
    glm::vec4 startColor{1.f};
    glm::vec4 startColorAlt{1.f};  // each particle picks a colour between the two
    glm::vec3 gravity{0.f};        // acceleration, world units / s^2
    float drag = 0.f;              // velocity lost per second, 0..1+
    ParticleStopAction stopAction = ParticleStopAction::None;

    // Emission
    bool emissionEnabled = true;
    float rateOverTime = 10.f;     // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape: particles start on the shape and fly outwards (sphere) or along the cone, which
    // opens around the object's +y.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.2f;
    float coneAngle = 25.f;        // degrees from the axis

    // Over lifetime: size and colour go from start to end multipliers with a smooth ease.
    float sizeOverLifetimeStart = 1.f, sizeOverLifetimeEnd = 1.f;
    glm::vec4 colorOverLifetimeStart{1.f}, colorOverLifetimeEnd{1.f, 1.f, 1.f, 0.f};
    float rotationSpeed = 0.f;     // degrees per second about the view axis
    float sizeScale = 1.f;         // over every particle's size: an effect shrinking away

    // Look
    TexturePtr texture;            // null: soft round dots
    BlendMode blend = BlendMode::Alpha;
    float framesPerSecond = 0.f;   // > 0: play the sprite sheet at this rate
    bool framesOverLifetime = false;  // true: one pass of the sheet over each particle's life
    bool randomStartFrame = false;

    // Control
    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    void SetEmission(bool enabled) { emissionEnabled = enabled; }
    void Reseed(std::uint32_t seed) { rng_.seed(seed); }

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emissionEnabled; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float Time() const { return time_; }

    // Drawing helpers
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    int FrameOf(const Particle& p, double clockTime) const;

    void Awake() override;
    void Update() override;
    void Simulate(float dt);

private:
    float Range(float a, float b);
    void EmitOne();
    void EndOfCycle();

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool playing_ = false;
    float time_ = 0.f;          // into the current cycle
    float emitDebt_ = 0.f;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
