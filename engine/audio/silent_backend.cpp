#include <algorithm>
#include <limits>

#include "engine/audio/audio_backend.h"

namespace engine {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float, float pitch, bool loop) {
    VoiceId id = next_++;
    double length = clip.Seconds() / std::max(0.01f, pitch);
    // A voice started while paused begins at the pause, so the time it waits is added back.
    double from = paused_ ? pausedAt_ : now_;
    voices_[id] = Voice{loop ? std::numeric_limits<double>::infinity() : from + length};
    return id;
}

void SilentAudioBackend::Update(double realTime) {
    now_ = realTime;
    if (paused_) return;
    std::erase_if(voices_, [this](const auto& v) { return v.second.ends <= now_; });
}

void SilentAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        pausedAt_ = now_;
        return;
    }
    for (auto& [id, voice] : voices_) voice.ends += now_ - pausedAt_;
}

}  // namespace engine
