#include <algorithm>
#include <limits>

#include "engine/audio/audio_backend.h"

namespace engine {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float, float pitch, bool loop) {
    VoiceId id = next_++;
    double length = clip.Seconds() / std::max(0.01f, pitch);
    voices_[id] = Voice{loop ? std::numeric_limits<double>::infinity() : now_ + length};
    return id;
}

void SilentAudioBackend::Update(double realTime) {
    now_ = realTime;
    std::erase_if(voices_, [this](const auto& v) { return v.second.ends <= now_; });
}

}  // namespace engine
