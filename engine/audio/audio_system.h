#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"

namespace engine {

// What the interface of sound did, for headless tests: every clip started and every volume
// change, on real time. Kept whatever the backend; the oldest entries go past a few thousand.
struct SoundPlay {
    std::string clip;
    float volume = 1;   // the source's own volume
    float pitch = 1;
    bool loop = false;
    std::string group;
    double time = 0;
};
struct VolumeChange {
    std::string target;  // a clip name (a source's volume) or a mixer parameter name
    float value = 0;     // source volume 0..1, or decibels for a mixer parameter
    double time = 0;
};
struct AudioLog {
    std::deque<SoundPlay> plays;
    std::deque<VolumeChange> volumeChanges;
    void Clear() {
        plays.clear();
        volumeChanges.clear();
    }
};

struct AudioSettings {
    bool headless = false;  // never open a device
};

// Sound for the scene: the clip library, the mixer groups ("master", "music", "effects") with
// volumes in decibels behind named parameters, and the voices of every source and one-shot.
// Opens SDL_mixer on the default device; without one (or when headless) it stays silent.
class AudioSystem : public SceneSystem {
public:
    static constexpr float kSilentDb = -80;

    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;

    ClipLibrary& Clips() { return clips_; }
    const char* BackendName() const { return backend_->Name(); }
    bool Silent() const;

    // One-shot: plays the clip to its end. Returns 0 for an unknown clip.
    VoiceId PlayOneShot(const std::string& clip, float volume = 1, float pitch = 1, const std::string& group = "effects");
    // A voice held by a source; volume is the source's own volume.
    VoiceId StartVoice(const std::string& clip, float volume, float pitch, bool loop, const std::string& group);
    void SetVoiceVolume(VoiceId voice, const std::string& clip, float volume);
    void StopVoice(VoiceId voice);
    bool VoicePlaying(VoiceId voice) const;
    // Length in seconds of a clip at pitch 1; 0 when unknown.
    double ClipLength(const std::string& clip);

    // Mixer. Groups are made on first mention. A parameter names one group's volume.
    void ExposeParameter(const std::string& parameter, const std::string& group);
    // False when no such parameter exists (nothing changes).
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    void SetGroupVolume(const std::string& group, float decibels);
    float GroupVolume(const std::string& group) const;
    // Gain of a group including the master group, 0..1.
    float GroupGain(const std::string& group) const;

    // Every sound holds where it is while paused (the window lost the player's attention).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    const AudioLog& Log() const { return log_; }
    AudioLog& Log() { return log_; }

    void EndFrame(Scene& scene) override;
    void Clearing(Scene& scene) override;
    // Lets tests and tools without a scene advance the clock the log and voices use.
    void SetTime(double realTime);

private:
    // The system's voice ids are its own: a voice whose clip is still being made (a long clip,
    // on a worker) has no device voice yet and starts once the clip arrives.
    struct Voice {
        std::string group;
        float volume = 1;
        VoiceId device = 0;  // 0 while waiting for its clip
        std::string clip;
        float pitch = 1;
        bool loop = false;
    };
    void StartWaitingVoices();
    void Record(VolumeChange change);
    void RefreshGroup(const std::string& group);

    AudioSettings settings_;
    ClipLibrary clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, float> groupDb_;
    std::map<std::string, std::string> parameters_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    AudioLog log_;
    double time_ = 0;
    bool paused_ = false;
};

// Decibels to gain: 0 dB is 1, -80 dB and below is silence.
float DecibelsToGain(float decibels);

}  // namespace engine
