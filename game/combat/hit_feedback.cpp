/*
 * Passes on the feedback of a hit in stages: a missed hit gives nothing, a landed one may add
 * super charge, and one marked for show also gets its effects.
 */
#include "game/combat/hit_feedback.h"

#include "game/combat/cameras.h"
#include "game/combat/game_character.h"
#include "game/combat/health_bar_ui.h"
#include "game/combat/super_attack.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"

namespace quorrin {

bool HitFeedback::Show(GameCharacter& fighter, const Hit& hit, const HitLooks& looks) {
    if (!hit.landed) return false;
    // Comes before the `show` test, so a landed hit that is not displayed still earns its charge.
    if (hit.charge > 0) SuperAttack::Increase(hit.charge);
    if (!hit.show) return false;
    const glm::vec3 at = fighter.GetTransform().Position();
    ParticleCreator::CreateHit(at + glm::vec3(0, looks.burstHeight, 0));
    if (hit.crit && looks.critBurst) ParticleCreator::CreateCrit(at + glm::vec3(0, looks.critBurstHeight, 0));
    const SoundReferences& clips = AudioCreator::References();
    // A null member pointer in `looks` selects the default clip, so a fighter names just the
    // sounds it changes.
    const std::string& clip = hit.crit ? clips.*(looks.critSound ? looks.critSound : &SoundReferences::criticalHit)
                                       : clips.*(looks.sound ? looks.sound : &SoundReferences::enemyHit);
    AudioCreator::CreateTemporarySound(clip, hit.crit ? looks.critVolume : looks.volume);
    if (looks.number)
        DamageNumberCreator::Create(fighter, {0, looks.numberHeight, 0}, hit.shownAmount, hit.crit);
    if (hit.crit) CameraImpulse::Shake(CritShake);
    return true;
}

}  // namespace quorrin
