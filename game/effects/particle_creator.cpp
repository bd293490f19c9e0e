/*
 * Spawns the game's visual effects by instantiating scene templates whose names are held in the
 * ParticleCreator instance. The named operations all end in Create: a few call it directly, most
 * go through Spawn, and those with a set duration go through TempEffect, which also schedules the
 * shrink and the removal. AddEmitter takes another path and puts an authored particle system on an
 * object that already exists. Fields ties each template member to its authored name, and
 * CheckLooks walks that table to test the parsed looks against the way each effect is spawned.
 */
#include "game/effects/particle_creator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/effects/effect_looks.h"

namespace quorrin {

const std::vector<ParticleCreator::Field>& ParticleCreator::Fields() {
    using P = ParticleCreator;
    // Built once, on the first call. The flag has to agree with the operation that spawns the
    // effect: true for those that use TempEffect and for spellTrail, false for the rest. An effect
    // without a row here is not checked by CheckLooks.
    static const std::vector<Field> fields{
        {"explosionParticles", &P::explosionParticles, false}, {"hitParticles", &P::hitParticles, true},
        {"cloudParticles", &P::cloudParticles, false},         {"exclamation", &P::exclamation, false},
        {"playerDeath", &P::playerDeath, false},               {"deathSouls", &P::deathSouls, false},
        {"upgradeParticles", &P::upgradeParticles, false},     {"magicField", &P::magicField, true},
        {"firework", &P::firework, false},                     {"hugeSparkles", &P::hugeSparkles, true},
        {"dieParticles", &P::dieParticles, false},             {"magicAura", &P::magicAura, true},
        {"hearts", &P::hearts, true},                          {"directionConfetti", &P::directionConfetti, false},
        {"confettiExplosion", &P::confettiExplosion, false},   {"confettiRain", &P::confettiRain, true},
        {"spellBlast", &P::spellBlast, false},                 {"nova", &P::nova, false},
        {"critParticles", &P::critParticles, false},           {"spellTrail", &P::spellTrail, true},
        {"spellImpact", &P::spellImpact, false},
    };
    return fields;
}

void ParticleCreator::CheckLooks(const engine::DataNode& root, const std::vector<EffectLook>& looks) {
    // The look is searched by the field's authored name, not by the string the member currently
    // holds.
    for (const Field& field : Fields()) {
        engine::DataNode node = root[field.name];
        auto look = std::find_if(looks.begin(), looks.end(), [&](const EffectLook& l) { return l.name == field.name; });
        // Fail throws, so the next check never dereferences the end iterator.
        if (look == looks.end()) node.Fail("has no look");
        // A looping look passes for hearts, which TempEffect ends, but not for nova, which nothing
        // but its own look would stop.
        if (!field.temporary && !look->EndsByItself())
            node.Fail("loops for ever but is spawned to remove itself: give it a lifetime or stop its loops");
    }
}

engine::Object& ParticleCreator::Create(const std::string& templateName, const glm::vec3& pos, bool keepRotation) {
    engine::Scene& scene = Instance().GetScene();
    engine::Object& effect = scene.Instantiate(templateName);
    auto& t = effect.GetTransform();
    t.localPosition = pos;
    // glm takes w first, so this is the identity rotation and replaces whatever the template was
    // authored with.
    if (!keepRotation) t.localRotation = glm::quat(1, 0, 0, 0);
    return effect;
}

engine::ParticleSystem& ParticleCreator::AddEmitter(engine::Object& object, const std::string& name) {
    const auto& emitters = Instance().emitters;
    auto look = emitters.find(name);
    // Checked before the component is added, so an unknown name leaves the object unchanged.
    if (look == emitters.end()) throw InvalidOperation("effects.json has no emitter " + name);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    look->second.ApplyTo(system);
    return system;
}

engine::Object& ParticleCreator::Spawn(const std::string& obj, const glm::vec3& pos) { return Create(obj, pos, false); }

// The lifetime counts only the time at full size. CreateHit passes 2, so the shrink starts at 2
// seconds and the object is destroyed at 3.
engine::Object& ParticleCreator::TempEffect(const std::string& templateName, const glm::vec3& pos, float lifetime) {
    engine::Object& effect = Create(templateName, pos, false);
    // Hands the ending over to the timers below; a template without this component is accepted
    // too.
    if (auto* own = effect.GetComponent<EffectLifetime>()) own->removeWhenDone = false;
    engine::Tweens::Scale(effect, 0.f, ShrinkDuration).SetDelay(lifetime);
    // Uses the same constant as the tween, so the object goes when the shrink is complete and not
    // partway through it.
    effect.GetScene().Destroy(effect, lifetime + ShrinkDuration);
    return effect;
}

// Explosions and deaths keep the rotation authored in their template, unlike effects made through
// Spawn or TempEffect.
engine::Object& ParticleCreator::CreateExplosion(const glm::vec3& pos) { return Create(Instance().explosionParticles, pos, true); }
engine::Object& ParticleCreator::CreateDie(const glm::vec3& pos) { return Create(Instance().dieParticles, pos, true); }
engine::Object& ParticleCreator::CreateHit(const glm::vec3& pos) { return TempEffect(Instance().hitParticles, pos, HitLifetime); }
engine::Object& ParticleCreator::CreateCloud(const glm::vec3& pos) { return Spawn(Instance().cloudParticles, pos); }

engine::Object& ParticleCreator::Exclamation(const glm::vec3& pos, engine::Object& parent) {
    engine::Object& mark = Spawn(Instance().exclamation, pos);
    // Attached only after Spawn has written the position and cleared the rotation.
    mark.SetParent(&parent, true);
    return mark;
}

engine::Object& ParticleCreator::DeathSouls(const glm::vec3& pos) { return Spawn(Instance().deathSouls, pos); }
engine::Object& ParticleCreator::PlayerDeath(const glm::vec3& pos) { return Spawn(Instance().playerDeath, pos); }
engine::Object& ParticleCreator::Upgrade(const glm::vec3& pos) { return Spawn(Instance().upgradeParticles, pos); }
engine::Object& ParticleCreator::Firework(const glm::vec3& pos) { return Spawn(Instance().firework, pos); }
engine::Object& ParticleCreator::HugeSparkles(const glm::vec3& pos) {
    return TempEffect(Instance().hugeSparkles, pos, HugeSparklesLifetime);
}
// The object outlives the given lifetime by ShrinkDuration: a lifetime of 3 means it is gone after
// 4 seconds.
engine::Object& ParticleCreator::MagicField(const glm::vec3& pos, float lifetime) { return TempEffect(Instance().magicField, pos, lifetime); }
engine::Object& ParticleCreator::MagicAura(const glm::vec3& pos, float lifetime) { return TempEffect(Instance().magicAura, pos, lifetime); }
engine::Object& ParticleCreator::Hearts(const glm::vec3& pos, float lifetime) { return TempEffect(Instance().hearts, pos, lifetime); }
engine::Object& ParticleCreator::DirectionConfetti(const glm::vec3& pos) { return Spawn(Instance().directionConfetti, pos); }
engine::Object& ParticleCreator::ConfettiExplosion(const glm::vec3& pos) { return Spawn(Instance().confettiExplosion, pos); }
engine::Object& ParticleCreator::ConfettiRain(const glm::vec3& pos, float lifeTime) { return TempEffect(Instance().confettiRain, pos, lifeTime); }
engine::Object& ParticleCreator::SpellBlast(const glm::vec3& pos) { return Spawn(Instance().spellBlast, pos); }
engine::Object& ParticleCreator::Nova(const glm::vec3& pos) { return Spawn(Instance().nova, pos); }
engine::Object& ParticleCreator::CreateCrit(const glm::vec3& pos) { return Spawn(Instance().critParticles, pos); }
engine::Object& ParticleCreator::SpellImpact(const glm::vec3& pos) { return Spawn(Instance().spellImpact, pos); }

engine::Object& ParticleCreator::SpellTrail(engine::Object& spell) {
    engine::Object& trail = Spawn(Instance().spellTrail, spell.GetTransform().Position());
    // No removal is scheduled here either, so the trail's end depends on the spell it is attached
    // to below.
    if (auto* own = trail.GetComponent<EffectLifetime>()) own->removeWhenDone = false;
    trail.SetParent(&spell, true);
    return trail;
}

}  // namespace quorrin
