#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_reader.h"
#include "game/core/assets.h"

namespace engine {
class ClipLibrary;
}

namespace quorrin {

// The game's named sound clips, one shared authored asset (data/sounds.json). Each field holds
// the name of a clip of the engine's synthesizer.
class SoundReferences : public SingletonAsset<SoundReferences> {
public:
    std::string footstep, close, playerDeath, itemFound, genericClick, strongPositive, lichSpawn, lichDie,
        powerfulSpell, lichHurt, money, earthquake;
    // The sounds of fights, creatures and rewards.
    std::string spellCast, spellImpact, criticalHit, enemyHit, enemyDeath, coin, pickup, popup, buildFanfare,
        camel, companionChirp, levelUp, playerHurt;

    // Every field is required and must name a clip of `clips`; a fault throws engine::DataError
    // worded "sounds.json: field: problem".
    static SoundReferences Load(const engine::DataNode& node, engine::ClipLibrary& clips);
    // Every field by name, in order.
    using Field = std::pair<const char*, std::string SoundReferences::*>;
    static const std::vector<Field>& Fields();
};

}  // namespace quorrin
