/*
 * Plays a fight effect at a world position, as particles plus a sound. Request drops the call when
 * there is no current scene, then tries the shared creators through ShowThroughEffects. When that
 * returns false, Show builds a one-shot particle object from the numbers LookOf gives for the
 * kind. Nothing here keeps a reference to what was spawned.
 */
#include "game/combat/combat_effects.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "game/core/game_scene.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"

namespace quorrin::CombatEffects {

namespace {

struct Burst {
    const char* name;
    int count;
    float speed, size, lifetime;
    glm::vec4 colour, colourAlt;
    glm::vec3 gravity;
    const char* sound;
    float volume;
};

// The fallback's numbers for one kind. Speed, size and lifetime are upper bounds, from which Show
// derives the lower ones.
Burst LookOf(Kind kind) {
    switch (kind) {
        case Kind::PlayerDeath:
            return {"PlayerDeathBurst", 40, 3.5f, 0.55f, 1.2f, {0.62f, 0.48f, 0.92f, 0.9f}, {0.98f, 0.78f, 0.35f, 0.9f}, {0, 1.5f, 0}, "fall", 1.f};
        case Kind::SpellBlast:
            return {"SpellBlast", 30, 5.f, 0.45f, 0.6f, {0.3f, 0.8f, 0.95f, 0.9f}, {1.f, 0.78f, 0.3f, 0.9f}, {0, 0, 0}, "zap", 0.8f};
        case Kind::SpellHit:
            return {"SpellHit", 14, 3.f, 0.35f, 0.4f, {1.f, 0.62f, 0.2f, 0.9f}, {0.9f, 0.3f, 0.15f, 0.9f}, {0, -2.f, 0}, "thud", 0.6f};
    }
    return {};
}

void Show(Kind kind, const glm::vec3& position) {
    engine::Scene& scene = GameScene::Current();
    Burst look = LookOf(kind);
    engine::Object& object = scene.CreateObject(look.name);
    object.GetTransform().localPosition = position;
    auto& ps = object.AddComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = look.lifetime;
    // With no steady rate, the particles all come from the single burst at time 0.
    ps.rateOverTime = 0;
    ps.bursts = {{0.f, look.count}};
    ps.shape = engine::ParticleShape::Sphere;
    ps.shapeRadius = 0.3f;
    // Lower bounds are fractions of the upper ones, so the particles vary. SpellHit gives speeds
    // of 1.5 to 3, sizes of 0.21 to 0.35 and lifetimes of 0.24 to 0.4 seconds.
    ps.startSpeedMin = look.speed * 0.5f;
    ps.startSpeedMax = look.speed;
    ps.startSizeMin = look.size * 0.6f;
    ps.startSizeMax = look.size;
    ps.startLifetimeMin = look.lifetime * 0.6f;
    ps.startLifetimeMax = look.lifetime;
    ps.startColor = look.colour;
    ps.startColorAlt = look.colourAlt;
    ps.gravity = look.gravity;
    ps.drag = 2.f;
    ps.sizeOverLifetimeEnd = 0.2f;
    ps.blend = engine::BlendMode::Alpha;
    // Every call creates a new object, so each must remove itself or spent bursts would pile up in
    // the scene.
    ps.stopAction = engine::ParticleStopAction::Destroy;
    // The sound is optional: without an audio system the burst still shows.
    if (auto* audio = scene.GetSystem<engine::AudioSystem>()) audio->PlayOneShot(look.sound, look.volume);
}

// The effects subsystem's look and sound of each request.
bool ShowThroughEffects(Kind kind, const glm::vec3& position) {
    // Both creators are required before either is used. Otherwise the particles could come from
    // one path and the fallback add its own on top.
    if (!ParticleCreator::Exists() || !AudioCreator::Exists()) return false;
    const SoundReferences& sounds = AudioCreator::References();
    switch (kind) {
        case Kind::PlayerDeath:
            ParticleCreator::PlayerDeath(position);
            AudioCreator::CreateTemporarySound(sounds.playerDeath, 1.f);
            break;
        case Kind::SpellBlast:
            ParticleCreator::SpellBlast(position);
            AudioCreator::CreateTemporarySound(sounds.powerfulSpell, 1.f);
            break;
        case Kind::SpellHit:
            ParticleCreator::SpellImpact(position);
            AudioCreator::CreateTemporarySound(sounds.spellImpact, 0.7f);
            break;
    }
    return true;
}

}  // namespace

void Request(Kind kind, const glm::vec3& position) {
    if (!GameScene::HasCurrent()) return;
    if (!ShowThroughEffects(kind, position)) Show(kind, position);
}

}  // namespace quorrin::CombatEffects
