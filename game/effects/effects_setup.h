#pragma once
#include <string>
#include <vector>

#include "engine/core/data_reader.h"
#include "engine/core/scene.h"
#include "game/effects/animation_effects.h"
#include "game/effects/effect_looks.h"
#include "game/effects/music_jukebox.h"
#include "game/effects/sound_references.h"

namespace engine {
class ClipLibrary;
}

namespace quorrin {

// The authored looks and sounds of the effects subsystem, read and checked together.
struct EffectsContent {
    std::vector<EffectLook> looks;
    EffectLooks::Emitters emitters;
    SoundReferences sounds;
    MusicTracks music;
    AnimationEffects::CharacterEffectSet::Sets characterSets;
    // Places with the sad theme: a ruin and the volume around it.
    struct SadPlace {
        std::string name;
        glm::vec3 position{0.f};
        float radius = 8;
    };
    std::vector<SadPlace> sadPlaces;

    // data/effects.json, data/sounds.json and data/animation_effects.json. Every named effect and
    // clip must resolve; faults throw engine::DataError worded "file: field: problem".
    static EffectsContent Read(const engine::DataNode& effects, const engine::DataNode& sounds,
                               const engine::DataNode& animationEffects, engine::ClipLibrary& clips);
};

// Builds the effects services into the scene: the particle creator and the effect templates, the
// sound creators, the jukebox, the scene's animation-effects player.
class EffectsSetup {
public:
    static void Build(engine::Scene& scene, const EffectsContent& content);
    // A broken shrine of fallen pillars with the sad theme's trigger volume around it.
    static engine::Object& BuildSadPlace(engine::Scene& scene, const EffectsContent::SadPlace& place);
    // Rendered music is kept in the data folder's sound cache from then on.
    static void UseSoundCache(engine::Scene& scene);
    // The names of the clips started within the last `seconds` of real time, oldest first.
    static std::vector<std::string> RecentSounds(const engine::Scene& scene, double seconds = 1);
};

}  // namespace quorrin
