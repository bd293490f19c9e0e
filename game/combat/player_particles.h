#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The glow around the player while healing and the dust at its feet while walking.
class PlayerParticles : public SceneSingleton<PlayerParticles> {
public:
    engine::Handle<engine::ParticleSystem> healing;
    engine::Handle<engine::ParticleSystem> walkParticles;

    static void StartHealing();
    static void StopHealing();
    static void SetWalkEmission(bool emit);

private:
    void SetHealingInactive();
};

// The footstep loop plays all the time; walking only turns its volume up.
class PlayerSounds : public engine::Component {
public:
    engine::Handle<engine::AudioSource> footsteps;
    float standardVolume = 0;

    void Play();
    void Mute();
    void Start() override;
};

}  // namespace quorrin
