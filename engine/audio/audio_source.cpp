/*
 * Plays one clip for a scene object through the scene's AudioSystem, holding at most one voice id
 * at a time. Enabling may start the sound, and disabling or destroying stops it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

AudioSystem* AudioSource::System() const { return GetScene().GetSystem<AudioSystem>(); }

void AudioSource::SetVolume(float volume) {
    // Kept even when nothing is playing, so the next Play starts at this volume.
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_)
        if (auto* system = System()) system->SetVoiceVolume(voice_, clip, volume_);
}

void AudioSource::Play() {
    auto* system = System();
    if (!system) return;
    if (voice_) system->StopVoice(voice_);
    voice_ = system->StartVoice(clip, volume_, pitch, loop, group);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (auto* system = System()) system->StopVoice(voice_);
    // Cleared so that a second Stop, as when OnDestroy follows OnDisable, returns early.
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    auto* system = System();
    return voice_ && system && system->VoicePlaying(voice_);
}

double AudioSource::ClipLength() const {
    auto* system = System();
    return system ? system->ClipLength(clip) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
