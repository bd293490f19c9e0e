/*
 * Fills the game's sound references from a data node, driven by one table that pairs each field's
 * name with its member. Load walks the table, reads the clip name under each field, checks it
 * against the clip library and stores it through the member pointer, so the clips must be
 * registered first.
 */
#include "game/effects/sound_references.h"

#include "engine/audio/audio_clip.h"

namespace quorrin {

// A new member needs a row here as well; without one Load neither reads nor checks it, and it
// stays empty. The table is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::vector<SoundReferences::Field>& SoundReferences::Fields() {
    static const std::vector<Field> fields{
        {"footstep", &SoundReferences::footstep},
        {"close", &SoundReferences::close},
        {"playerDeath", &SoundReferences::playerDeath},
        {"itemFound", &SoundReferences::itemFound},
        {"genericClick", &SoundReferences::genericClick},
        {"strongPositive", &SoundReferences::strongPositive},
        {"lichSpawn", &SoundReferences::lichSpawn},
        {"lichDie", &SoundReferences::lichDie},
        {"powerfulSpell", &SoundReferences::powerfulSpell},
        {"lichHurt", &SoundReferences::lichHurt},
        {"money", &SoundReferences::money},
        {"earthquake", &SoundReferences::earthquake},
        {"spellCast", &SoundReferences::spellCast},
        {"spellImpact", &SoundReferences::spellImpact},
        {"criticalHit", &SoundReferences::criticalHit},
        {"enemyHit", &SoundReferences::enemyHit},
        {"enemyDeath", &SoundReferences::enemyDeath},
        {"coin", &SoundReferences::coin},
        {"pickup", &SoundReferences::pickup},
        {"popup", &SoundReferences::popup},
        {"buildFanfare", &SoundReferences::buildFanfare},
        {"camel", &SoundReferences::camel},
        {"companionChirp", &SoundReferences::companionChirp},
        {"levelUp", &SoundReferences::levelUp},
        {"playerHurt", &SoundReferences::playerHurt},
    };
    return fields;
}

SoundReferences SoundReferences::Load(const engine::DataNode& node, engine::ClipLibrary& clips) {
    SoundReferences references;
    for (const auto& [field, member] : Fields()) {
        engine::DataNode clip = node[field];
        std::string name = clip.NonEmptyString();
        // Checked before storing, so a wrong name stops the load here and not when the sound is
        // first played.
        if (!clips.Has(name)) clip.Fail("no sound clip named \"" + name + "\"");
        references.*member = name;
    }
    return references;
}

}  // namespace quorrin
