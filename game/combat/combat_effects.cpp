/*
 * Turns a fight's request for an effect into one particle burst at the given place and one
 * temporary sound. The public entry point checks that a game scene exists, then hands over to the
 * switch that pairs each kind with its look, clip and volume.
 */
#include "game/combat/combat_effects.h"

#include "game/core/game_scene.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"

namespace quorrin::CombatEffects {

namespace {

// The effects subsystem's look and sound of each request.
void ShowThroughEffects(Kind kind, const glm::vec3& position) {
    const SoundReferences& sounds = AudioCreator::References();
    // There is no default case, so compilers that warn about unhandled enum values can point here
    // when a Kind is added.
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
}

}  // namespace

void Request(Kind kind, const glm::vec3& position) {
    // Without a current scene the request is dropped silently, so callers need no check of their
    // own.
    if (!GameScene::HasCurrent()) return;
    ShowThroughEffects(kind, position);
}

}  // namespace quorrin::CombatEffects
