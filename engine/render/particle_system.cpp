/*
 * Runs particles on the CPU: a Simulate step ages and moves the live ones, removes the expired,
 * then advances the cycle's clock to emit bursts and the steady rate. Both go through Emit, which
 * drops whatever exceeds maxParticles, and EmitOne, which draws a particle's starting values from
 * the system's own generator. Awake seeds that generator and Play rewinds the clock. The drawing
 * methods change nothing and work from a particle's age.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
std::atomic<std::uint32_t> nextSeed{12345};

// Eases in and out: 0.25 becomes about 0.156, while 0.5 stays 0.5.
float Smooth(float u) {
    u = std::clamp(u, 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}
}  // namespace

void ParticleSystem::Awake() {
    // Replaces a seed given through Reseed before Awake.
    rng_.seed(nextSeed++);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // No restart while playing; Stop has to come first.
    if (playing_) return;
    playing_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Range(float a, float b) {
    float u = std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
    return a + (b - a) * u;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    glm::vec3 dir(0.f, 1.f, 0.f);
    glm::vec3 offset(0.f);
    switch (shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Sphere: {
            // Uniform height and uniform angle spread directions evenly over the sphere, and the
            // cube root below fills its volume evenly instead of crowding the centre.
            float z = Range(-1.f, 1.f), a = Range(0.f, glm::two_pi<float>());
            float r = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            offset = dir * shapeRadius * std::cbrt(Range(0.f, 1.f));
            break;
        }
        case ParticleShape::Cone: {
            float a = Range(0.f, glm::two_pi<float>());
            float spread = glm::radians(coneAngle) * std::sqrt(Range(0.f, 1.f));
            dir = {std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a)};
            float r = shapeRadius * std::sqrt(Range(0.f, 1.f));
            offset = {r * std::cos(a), 0.f, r * std::sin(a)};
            break;
        }
    }
    glm::vec3 velocity = dir * Range(startSpeedMin, startSpeedMax);
    if (worldSpace) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.Rotation() * velocity;
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    p.lifetime = std::max(0.001f, Range(startLifetimeMin, startLifetimeMax));
    p.startSize = Range(startSizeMin, startSizeMax);
    p.startColor = glm::mix(startColor, startColorAlt, Range(0.f, 1.f));
    p.rotation = rotationSpeed != 0.f ? Range(0.f, 360.f) : 0.f;
    int frames = texture ? texture->FrameCount() : 1;
    // With 4 frames, truncation gives 0 to 3; the 0.001 keeps 4 itself out.
    p.frameOffset = randomStartFrame ? static_cast<int>(Range(0.f, static_cast<float>(frames) - 0.001f)) : 0;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const Clocks& clocks = GetScene().Time();
    Simulate(useRealTime ? clocks.real.deltaTime : clocks.game.deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f) dt = 0.f;
    // Age and move what is alive first, so a particle born this step starts at age 0.
    float keep = std::max(0.f, 1.f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        // Drag, gravity, then position with the new velocity. keep stops at 0, so strong drag can
        // halt a particle but not reverse it.
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        float remaining = dt;
        while (playing_) {
            // Bursts may be listed in any order; a cycle walks them by time.
            auto byTime = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
            // nextBurst_ is an index, so sorting after bursts have gone off could repeat or skip
            // some.
            if (nextBurst_ == 0 && !std::is_sorted(bursts.begin(), bursts.end(), byTime))
                std::stable_sort(bursts.begin(), bursts.end(), byTime);
            // A step is cut at the cycle's end and the loop spends the rest in the next: duration
            // 5, time 4.9 and dt 0.3 gives 0.1, then 0.2. A duration of 0 or less is one endless
            // cycle.
            float step = duration > 0.f ? std::min(remaining, std::max(0.f, duration - time_)) : remaining;
            float end = time_ + step;
            for (; nextBurst_ < bursts.size(); ++nextBurst_) {
                if (bursts[nextBurst_].time > end) break;
                // With emission off a burst is still passed over, not saved up.
                if (emissionEnabled) Emit(bursts[nextBurst_].count);
            }
            if (emissionEnabled && rateOverTime > 0.f) {
                // Fractions carry over: 10 per second at 0.016 s adds 0.16 a step, so the seventh
                // step emits one and keeps 0.12.
                emitDebt_ += rateOverTime * step;
                int whole = static_cast<int>(emitDebt_);
                emitDebt_ -= static_cast<float>(whole);
                Emit(whole);
            }
            time_ = end;
            remaining -= step;
            if (time_ < duration || duration <= 0.f) break;
            EndOfCycle();
            if (remaining <= 0.f) break;
        }
    }

    if (!playing_ && particles_.empty() && stopAction != ParticleStopAction::None) {
        if (stopAction == ParticleStopAction::Destroy)
            GetScene().Destroy(GetObject());
        else
            GetObject().SetActive(false);
        // Acts once; it has to be set again for another run.
        stopAction = ParticleStopAction::None;
    }
}

void ParticleSystem::EndOfCycle() {
    if (looping) {
        time_ = 0.f;
        nextBurst_ = 0;
    } else {
        playing_ = false;
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return p.startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, Smooth(p.Progress()));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * sizeScale * glm::mix(sizeOverLifetimeStart, sizeOverLifetimeEnd, Smooth(p.Progress()));
}

int ParticleSystem::FrameOf(const Particle& p, double clockTime) const {
    if (!texture) return 0;
    int frames = texture->FrameCount();
    // min covers a progress of 1, which would give one frame too many. The offset is added without
    // wrapping, so the result can pass the last frame.
    if (framesOverLifetime) return std::min(frames - 1, static_cast<int>(p.Progress() * frames)) + p.frameOffset;
    if (framesPerSecond > 0.f) return static_cast<int>(p.age * framesPerSecond) + p.frameOffset;
    return p.frameOffset;
}

}  // namespace engine
