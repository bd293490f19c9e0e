#include "game/effects/effects_setup.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "game/core/assets.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_settings.h"

namespace quorrin {

namespace {

MusicTracks ReadMusic(const engine::DataNode& node, engine::ClipLibrary& clips) {
    MusicTracks tracks;
    std::pair<const char*, std::string*> moods[] = {
        {"village", &tracks.village}, {"exploring", &tracks.outAbout}, {"combat", &tracks.combat}, {"sad", &tracks.sad}};
    for (auto [mood, clip] : moods) {
        engine::DataNode track = node[mood];
        *clip = track.NonEmptyString();
        if (!clips.Has(*clip)) track.Fail("no sound clip named \"" + *clip + "\"");
    }
    return tracks;
}

}  // namespace

EffectsContent EffectsContent::Read(const engine::DataNode& effects, const engine::DataNode& sounds,
                                    const engine::DataNode& animationEffects, engine::ClipLibrary& clips) {
    EffectsContent content;
    content.looks = EffectLooks::Load(effects);
    ParticleCreator::CheckLooks(effects, content.looks);
    content.sounds = SoundReferences::Load(sounds["clips"], clips);
    content.music = ReadMusic(sounds["music"], clips);
    auto isEffect = [&content](const std::string& name) {
        for (const EffectLook& look : content.looks)
            if (look.name == name) return true;
        return false;
    };
    auto isClip = [&clips](const std::string& name) { return clips.Has(name); };
    content.characterSets = AnimationEffects::CharacterEffectSet::Load(animationEffects, isEffect, isClip);
    return content;
}

void EffectsSetup::Build(engine::Scene& scene, const EffectsContent& content) {
    EffectLooks::Register(scene, content.looks);
    auto& effects = scene.CreateObject("ParticleCreator");
    effects.AddComponent<ParticleCreator>();
    auto references = std::make_shared<SoundReferences>(content.sounds);
    Assets::Add(references);
    auto& sounds = scene.CreateObject("AudioCreator");
    sounds.AddComponent<AudioCreator>().references = references.get();
    scene.CreateObject("MusicJukebox").AddComponent<MusicJukebox>(content.music);
    auto& animation = scene.CreateObject("AnimationEffects");
    animation.AddComponent<AnimationEffects::AnimationEffectsPlayer>();
    animation.AddComponent<AnimationEffects::AudioCreator>();
    AnimationEffects::CharacterEffectSet::Keep(content.characterSets);
    SoundSettings::Apply();
}

void EffectsSetup::UseSoundCache(engine::Scene& scene) {
    if (auto* audio = scene.GetSystem<engine::AudioSystem>()) audio->Clips().SetCacheFolder(engine::DataFolder::Get() / "SoundCache");
}

std::vector<std::string> EffectsSetup::RecentSounds(const engine::Scene& scene, double seconds) {
    std::vector<std::string> names;
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    if (!audio) return names;
    double since = scene.Time().real.time - seconds;
    for (const engine::SoundPlay& play : audio->Log().plays)
        if (play.time >= since && !play.loop) names.push_back(play.clip);
    return names;
}

}  // namespace quorrin
