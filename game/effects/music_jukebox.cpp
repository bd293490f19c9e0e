/*
 * Keeps four music tracks going and changes mood by fading their volumes against each other. Each
 * track's volume is its share in mix_ times the player's level_, so a fade and a volume change do
 * not overwrite one another. Muting works apart from both, on a mixer parameter. Triggers,
 * commands and other callers go through the static functions, which need a jukebox in the scene,
 * except for the mute functions, which need only its audio system.
 */
#include "game/effects/music_jukebox.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/game_scene.h"
#include "game/core/save_manager.h"
#include "game/effects/player_body.h"

namespace quorrin {

namespace {

// Null without a current scene or an audio system; Mute and Unmute then do nothing and IsMuted
// answers false.
engine::AudioSystem* Audio() {
    return GameScene::HasCurrent() ? GameScene::Current().GetSystem<engine::AudioSystem>() : nullptr;
}

// The enum's order is also the order of mix_, the fade targets, the clip and object names in SetUp
// and the handles in Track. Change them together.
std::size_t Index(MusicMood mood) { return static_cast<std::size_t>(mood); }

}  // namespace

const char* MoodName(MusicMood mood) {
    switch (mood) {
        case MusicMood::Village: return "village";
        case MusicMood::OutAbout: return "exploring";
        case MusicMood::Combat: return "combat";
        case MusicMood::Sad: return "sad";
    }
    return "exploring";
}

void MusicJukebox::SetUp() {
    const std::string* clips[] = {&tracks_.village, &tracks_.outAbout, &tracks_.combat, &tracks_.sad};
    const char* names[] = {"VillageMusic", "OutAboutMusic", "CombatMusic", "SadMusic"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto& object = GetScene().CreateObject(names[i], &GetObject());
        // Starts at volume 0; the fade begun at the end of SetUp brings the exploring track up.
        auto& source = object.AddComponent<engine::AudioSource>(*clips[i], 0.f, true, true);
        source.group = musicGroup;
        Track(i) = &source;
    }
    PlayOutAboutMusic();
}

engine::Handle<engine::AudioSource>& MusicJukebox::Track(std::size_t index) {
    engine::Handle<engine::AudioSource>* tracks[] = {&villageMusic, &outAboutMusic, &combatMusic, &sadMusic};
    return *tracks[index];
}

void MusicJukebox::Apply(std::size_t track) {
    if (auto& source = Track(track)) source->SetVolume(mix_[track] * level_);
}

void MusicJukebox::FadeTo(const std::array<float, 4>& targets) {
    engine::Scene& scene = GetScene();
    // Without this, an unfinished fade would go on writing mix_ against the new one. The new fade
    // starts from the current mix, so a change halfway makes no jump.
    engine::Tweens::Kill(scene, *this);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Tweens::To<float>(
            scene, *this, [this, i] { return mix_[i]; },
            [this, i](float v) {
                mix_[i] = v;
                Apply(i);
            },
            targets[i], CrossfadeDuration)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    }
}

void MusicJukebox::PlayOutAboutMusic() { Instance().FadeTo({0, 1, 0, 0}); }
void MusicJukebox::PlayVillageMusic() { Instance().FadeTo({1, 0, 0, 0}); }
// Combat and sad music peak at half the mix of the other two. At a player level of 0.4, full
// combat music plays at 0.5 * 0.4 = 0.2.
void MusicJukebox::PlayCombatMusic() { Instance().FadeTo({0, 0, 0.5f, 0}); }
void MusicJukebox::PlaySadMusic() { Instance().FadeTo({0, 0, 0, 0.5f}); }

void MusicJukebox::SaveMuted(bool muted) {
    SetMuted(muted);
    SaveManager::Record([muted](GlobalSaveData& record) { record.muteMusic = muted; });
}

void MusicJukebox::Mute() {
    if (auto* audio = Audio()) audio->SetFloat(VolumeParameter, engine::AudioSystem::kSilentDb);
}

void MusicJukebox::Unmute() {
    if (auto* audio = Audio()) audio->SetFloat(VolumeParameter, 0.f);
}

bool MusicJukebox::IsMuted() {
    auto* audio = Audio();
    float decibels = 0;
    return audio && audio->GetFloat(VolumeParameter, decibels) && decibels <= engine::AudioSystem::kSilentDb;
}

void MusicJukebox::SetLevel(float level) {
    MusicJukebox& jukebox = Instance();
    jukebox.level_ = std::clamp(level, 0.f, 1.f);
    for (std::size_t i = 0; i < 4; ++i) jukebox.Apply(i);
}

MusicMood MusicJukebox::Loudest() {
    const auto& mix = Instance().mix_;
    // Follows the fade, not the request. From exploring at 1 to combat at 0.5 over 3 seconds, the
    // two are level after 2 seconds (1/3 each), and only then does the answer change. On a tie the
    // first in enum order wins, so an all-zero mix gives Village.
    return static_cast<MusicMood>(std::max_element(mix.begin(), mix.end()) - mix.begin());
}

float MusicJukebox::TrackVolume(MusicMood mood) { return Instance().mix_[Index(mood)]; }

// ---- trigger ----

void MusicTrigger::OnTriggerEnter(engine::Object& other) {
    if (PlayerBody::Is(other)) MusicJukebox::PlaySadMusic();
}

void MusicTrigger::OnTriggerExit(engine::Object& other) {
    // The mood before entry is not remembered: leaving leads to the exploring music whatever
    // played earlier.
    if (PlayerBody::Is(other)) MusicJukebox::PlayOutAboutMusic();
}

}  // namespace quorrin
