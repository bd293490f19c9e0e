#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0: no voice

// Plays clips. The system owns one: the SDL_mixer device, or the silent one.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A device needs the samples; the silent backend only a clip's length.
    virtual bool NeedsSamples() const { return true; }
    // `volume` is the final gain (source x group x master), 0..1.
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    // Real seconds since start; voices that ran out are forgotten.
    virtual void Update(double realTime) {}
    // Holds every voice where it is (voices started meanwhile wait too), or lets them go on.
    virtual void SetPaused(bool paused) {}
};

// No device: keeps track of which voices would still be sounding, by clip length and pitch.
class SilentAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    bool NeedsSamples() const override { return false; }
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override {}
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool Playing(VoiceId voice) const override { return voices_.count(voice) != 0; }
    void Update(double realTime) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        double ends;  // infinity for loops
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    double now_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0;
};

// SDL_mixer on the default device. Null when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& whyNot);

}  // namespace engine
