/*
 * Mutes the music by setting one mixer parameter to silence or to 0 dB and reads the same
 * parameter back, so the class keeps no state of its own.
 */
#include "game/effects/music_player.h"

#include "engine/audio/audio_system.h"
#include "game/core/game_scene.h"

namespace quorrin {

namespace {
constexpr const char* kMusicVolume = "MusicVolume";
}

void MusicPlayer::SetMuted(bool muted) {
    if (!GameScene::HasCurrent()) return;
    if (auto* audio = GameScene::Current().GetSystem<engine::AudioSystem>())
        audio->SetFloat(kMusicVolume, muted ? engine::AudioSystem::kSilentDb : 0.f);
}

bool MusicPlayer::IsMuted() {
    if (!GameScene::HasCurrent()) return false;
    auto* audio = GameScene::Current().GetSystem<engine::AudioSystem>();
    float decibels = 0;
    // A parameter that cannot be read counts as not muted.
    return audio && audio->GetFloat(kMusicVolume, decibels) && decibels <= engine::AudioSystem::kSilentDb;
}

}  // namespace quorrin
