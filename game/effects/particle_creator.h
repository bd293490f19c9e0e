#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/object.h"
#include "game/core/scene_singleton.h"
#include "game/effects/effect_looks.h"

namespace quorrin {

// Every visual effect the game spawns, one named operation each, so gameplay never handles effect
// templates itself. Each field names the template of a self-contained effect; the looks are
// authored in data/effects.json under the same names.
class ParticleCreator : public SceneSingleton<ParticleCreator> {
public:
    std::string explosionParticles = "explosionParticles", hitParticles = "hitParticles",
                cloudParticles = "cloudParticles", exclamation = "exclamation", playerDeath = "playerDeath",
                deathSouls = "deathSouls", upgradeParticles = "upgradeParticles", magicField = "magicField",
                firework = "firework", hugeSparkles = "hugeSparkles", dieParticles = "dieParticles",
                magicAura = "magicAura", hearts = "hearts", directionConfetti = "directionConfetti",
                confettiExplosion = "confettiExplosion", confettiRain = "confettiRain", spellBlast = "spellBlast",
                nova = "nova";
    // The fight's own marks: a critical hit, the fire spell's trail and its impact.
    std::string critParticles = "critParticles", spellTrail = "spellTrail", spellImpact = "spellImpact";

    // The authored single emitters (effects.json's "emitters"), by name.
    EffectLooks::Emitters emitters;

    static constexpr float HitLifetime = 2;
    static constexpr float HugeSparklesLifetime = 5;
    // How long a temporary effect takes to shrink away once its lifetime is up.
    static constexpr float ShrinkDuration = 1;

    static engine::Object& CreateExplosion(const glm::vec3& pos);
    static engine::Object& CreateDie(const glm::vec3& pos);
    static engine::Object& CreateHit(const glm::vec3& pos);
    static engine::Object& CreateCloud(const glm::vec3& pos);
    static engine::Object& Exclamation(const glm::vec3& pos, engine::Object& parent);
    static engine::Object& DeathSouls(const glm::vec3& pos);
    static engine::Object& PlayerDeath(const glm::vec3& pos);
    static engine::Object& Upgrade(const glm::vec3& pos);
    static engine::Object& Firework(const glm::vec3& pos);
    static engine::Object& HugeSparkles(const glm::vec3& pos);
    static engine::Object& MagicField(const glm::vec3& pos, float lifetime);
    static engine::Object& MagicAura(const glm::vec3& pos, float lifetime);
    static engine::Object& Hearts(const glm::vec3& pos, float lifetime);
    static engine::Object& DirectionConfetti(const glm::vec3& pos);
    static engine::Object& ConfettiExplosion(const glm::vec3& pos);
    static engine::Object& ConfettiRain(const glm::vec3& pos, float lifeTime);
    static engine::Object& SpellBlast(const glm::vec3& pos);
    static engine::Object& Nova(const glm::vec3& pos);
    static engine::Object& CreateCrit(const glm::vec3& pos);
    // A trail that flies with the spell (its child) and goes with it.
    static engine::Object& SpellTrail(engine::Object& spell);
    static engine::Object& SpellImpact(const glm::vec3& pos);
    // A particle system on `object` with the authored emitter `name`'s look; what varies with the
    // one who wears it (a size, a colour) is set on it afterwards. An unknown name is a fault.
    static engine::ParticleSystem& AddEmitter(engine::Object& object, const std::string& name);
    // The plain spawn behind the named ones: the template at `pos`, with no rotation.
    static engine::Object& Spawn(const std::string& obj, const glm::vec3& pos);
    // The template at `pos`; after `lifetime` seconds it shrinks to nothing over a second and goes.
    static engine::Object& TempEffect(const std::string& templateName, const glm::vec3& pos, float lifetime);

    struct Field {
        const char* name;
        std::string ParticleCreator::*member;
        bool temporary;  // ended by its spawner (a shrink, or its spell), so it may loop
    };
    static const std::vector<Field>& Fields();
    // Every field must have a look in `looks` (the parsed `root`), and a plainly spawned effect must
    // end by itself; faults throw engine::DataError worded "effects.json: field: problem".
    static void CheckLooks(const engine::DataNode& root, const std::vector<EffectLook>& looks);

private:
    static engine::Object& Create(const std::string& templateName, const glm::vec3& pos, bool keepRotation);
};

}  // namespace quorrin
