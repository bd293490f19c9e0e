#pragma once
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

// A sound on an object. Plays when enabled if playOnAwake; stops when disabled or destroyed.
// A looping source keeps playing while its volume changes (music crossfades).
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(std::string clip, float volume = 1, bool loop = false, bool playOnAwake = false)
        : clip(std::move(clip)), loop(loop), playOnAwake(playOnAwake), volume_(volume) {}

    std::string clip;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    std::string group = "effects";

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Length of the clip at pitch 1, in seconds.
    double ClipLength() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    float volume_ = 1;
    VoiceId voice_ = 0;
};

}  // namespace engine
