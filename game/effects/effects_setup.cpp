/*
 * Reads the effect, sound and animation data into one checked EffectsContent, then builds the
 * scene's effect services from it. Read resolves names across the sources: music and sound clips
 * against the clip library, animation effects against the looks loaded just before. Build only
 * places what Read produced, so authoring faults surface before the scene is touched. The
 * remaining functions set the sound cache folder and report recently started clips.
 */
#include "game/effects/effects_setup.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/assets.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/effects/sound_settings.h"

namespace quorrin {

namespace {

// Pairs each field with the member it fills, so one loop reads and checks all four. The authored
// name "exploring" goes to outAbout.
MusicTracks ReadMusic(const engine::DataNode& node, engine::ClipLibrary& clips) {
    MusicTracks tracks;
    std::pair<const char*, std::string*> moods[] = {
        {"village", &tracks.village}, {"exploring", &tracks.outAbout}, {"combat", &tracks.combat}, {"sad", &tracks.sad}};
    for (auto [mood, clip] : moods) {
        engine::DataNode track = node[mood];
        *clip = track.NonEmptyString();
        // Failing on the track's own node makes the error name the mood that is wrong.
        if (!clips.Has(*clip)) track.Fail("no sound clip named \"" + *clip + "\"");
    }
    return tracks;
}

}  // namespace

EffectsContent EffectsContent::Read(const engine::DataNode& effects, const engine::DataNode& sounds,
                                    const engine::DataNode& animationEffects, engine::ClipLibrary& clips) {
    EffectsContent content;
    content.looks = EffectLooks::Load(effects);
    content.emitters = EffectLooks::LoadEmitters(effects);
    ParticleCreator::CheckLooks(effects, content.looks);
    content.sounds = SoundReferences::Load(sounds["clips"], clips);
    content.music = ReadMusic(sounds["music"], clips);
    // Searches content.looks by reference, so the looks have to be loaded before the character
    // sets that are checked with it.
    auto isEffect = [&content](const std::string& name) {
        for (const EffectLook& look : content.looks)
            if (look.name == name) return true;
        return false;
    };
    auto isClip = [&clips](const std::string& name) { return clips.Has(name); };
    content.characterSets = AnimationEffects::CharacterEffectSet::Load(animationEffects, isEffect, isClip);
    // Optional: without the field no sad places are built. A radius below 1 is refused.
    if (sounds.Has("sadPlaces"))
        for (const engine::DataNode& place : sounds["sadPlaces"].Items())
            content.sadPlaces.push_back({place["name"].NonEmptyString(), place["position"].Vec3(), place["radius"].FloatAtLeast(1)});
    return content;
}

void EffectsSetup::Build(engine::Scene& scene, const EffectsContent& content) {
    EffectLooks::Register(scene, content.looks);
    auto& effects = scene.CreateObject("ParticleCreator");
    effects.AddComponent<ParticleCreator>().emitters = content.emitters;
    // AudioCreator keeps only a raw pointer to the references. The copy is handed to Assets so
    // that it still has an owner when this local pointer goes out of scope.
    auto references = std::make_shared<SoundReferences>(content.sounds);
    Assets::Add(references);
    auto& sounds = scene.CreateObject("AudioCreator");
    sounds.AddComponent<AudioCreator>().references = references.get();
    scene.CreateObject("MusicJukebox").AddComponent<MusicJukebox>(content.music);
    auto& animation = scene.CreateObject("AnimationEffects");
    animation.AddComponent<AnimationEffects::AnimationEffectsPlayer>();
    // Not the AudioCreator added above but a separate class of the same name inside
    // AnimationEffects; the qualification matters.
    animation.AddComponent<AnimationEffects::AudioCreator>();
    AnimationEffects::CharacterEffectSet::Keep(content.characterSets);
    for (const auto& place : content.sadPlaces) BuildSadPlace(scene, place);
    SoundSettings::Apply();
}

engine::Object& EffectsSetup::BuildSadPlace(engine::Scene& scene, const EffectsContent::SadPlace& place) {
    const glm::vec4 stone{0.72f, 0.64f, 0.58f, 1}, dark{0.55f, 0.48f, 0.45f, 1}, moss{0.45f, 0.52f, 0.38f, 1};
    // Built once and shared by every sad place. Its size is fixed: place.radius changes the music
    // volume around the ruin, not the ruin.
    static engine::MeshPtr ruin = engine::MeshBuilder()
                                      .Add(engine::Shapes::Box({3.6f, 0.4f, 3.6f}, dark), {0, 0.2f, 0})
                                      .Add(engine::Shapes::Cylinder(0.45f, 3.2f, 6, stone), {-1.3f, 1.9f, -1.3f})
                                      .Add(engine::Shapes::Cylinder(0.45f, 1.4f, 6, stone), {1.3f, 1.1f, -1.3f}, {0, 0, 8})
                                      .Add(engine::Shapes::Cylinder(0.45f, 0.8f, 6, stone), {-1.3f, 0.8f, 1.3f})
                                      .Add(engine::Shapes::Cylinder(0.42f, 2.6f, 6, stone), {2.6f, 0.45f, 1.2f}, {90, 30, 0})
                                      .Add(engine::Shapes::Box({1.1f, 0.6f, 0.8f}, dark), {0, 0.7f, 0}, {0, 25, 0})
                                      .Add(engine::Shapes::Sphere(0.35f, 0, moss), {-1.1f, 3.5f, -1.3f})
                                      .Build();
    auto& shrine = scene.CreateObject(place.name);
    shrine.GetTransform().localPosition = place.position;
    shrine.AddComponent<engine::MeshRenderer>(ruin, std::make_shared<engine::Material>(glm::vec4(1.f)));
    // The volume is a child with no offset of its own, so it stays centred on the shrine. Collider
    // and MusicTrigger sit on the same object, which ties the trigger's events to this component.
    auto& volume = scene.CreateObject(place.name + "Music", &shrine);
    volume.AddComponent<engine::SphereCollider>(place.radius).SetTrigger(true);
    volume.AddComponent<MusicTrigger>();
    return shrine;
}

void EffectsSetup::UseSoundCache(engine::Scene& scene) {
    // Does nothing in a scene without an audio system.
    if (auto* audio = scene.GetSystem<engine::AudioSystem>()) audio->Clips().SetCacheFolder(engine::DataFolder::Get() / "SoundCache");
}

std::vector<std::string> EffectsSetup::RecentSounds(const engine::Scene& scene, double seconds) {
    std::vector<std::string> names;
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    if (!audio) return names;
    // Real time, so the window keeps moving while game time is stopped. At 12.0 with seconds = 1
    // the limit is 11.0: a clip started at 11.4 is listed, one at 10.9 is not.
    double since = scene.Time().real.time - seconds;
    // Looping plays are left out, which keeps the jukebox's tracks off the list. A clip started
    // twice appears twice.
    for (const engine::SoundPlay& play : audio->Log().plays)
        if (play.time >= since && !play.loop) names.push_back(play.clip);
    return names;
}

}  // namespace quorrin
