/*
 * Keeps the music and effects volumes as whole steps in the settings file and turns them into
 * levels for playback. Setters clamp, apply and then write; Apply reads both back and sends them
 * out again.
 */
#include "game/effects/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/settings_file.h"
#include "game/core/game_scene.h"
#include "game/effects/music_jukebox.h"

namespace quorrin {

namespace {

constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kEffectsKey = "effectsVolume";

int Read(const char* key, int fallback) {
    return engine::SettingsFile::InDataFolder(SoundSettings::FileName).Integer(key, fallback, 0, SoundSettings::Steps);
}

void Write(const char* key, int step) {
    engine::SettingsFile::Change(SoundSettings::FileName, std::string("the setting ") + key,
                                 [&](engine::SettingsFile& file) { file.SetInteger(key, step); });
}

void ApplyMusic(int step) {
    // The jukebox takes a linear gain, so the decibels are converted here; the mixer below is
    // given them as they are.
    MusicJukebox::SetLevel(engine::DecibelsToGain(SoundSettings::StepDecibels(step)));
}

void ApplyEffects(int step) {
    // With no scene or no audio system the effects level has nowhere to go; the stored step still
    // counts at the next Apply.
    if (!GameScene::HasCurrent()) return;
    if (auto* audio = GameScene::Current().GetSystem<engine::AudioSystem>())
        audio->SetFloat("EffectsVolume", SoundSettings::StepDecibels(step));
}

}  // namespace

int SoundSettings::MusicVolume() { return Read(kMusicKey, DefaultMusicVolume); }
int SoundSettings::EffectsVolume() { return Read(kEffectsKey, DefaultEffectsVolume); }

void SoundSettings::SetMusicVolume(int step) {
    // Clamped first, so that playback and file get the same step: 14 becomes 10.
    step = std::clamp(step, 0, Steps);
    ApplyMusic(step);
    Write(kMusicKey, step);
}

void SoundSettings::SetEffectsVolume(int step) {
    step = std::clamp(step, 0, Steps);
    ApplyEffects(step);
    Write(kEffectsKey, step);
}

void SoundSettings::Apply() {
    ApplyMusic(MusicVolume());
    ApplyEffects(EffectsVolume());
}

float SoundSettings::StepDecibels(int step) {
    // Also keeps zero from the logarithm.
    if (step <= 0) return engine::AudioSystem::kSilentDb;
    // Each step a like change in loudness: 10 is full, 5 about half as loud (-10 dB), 1 faint.
    return 33.2f * std::log10(static_cast<float>(step) / Steps);
}

}  // namespace quorrin
