#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClipLibrary::ClipLibrary() { RegisterBuiltInClips(*this); }

void ClipLibrary::Register(const std::string& name, ClipSynth synth, bool loopable) {
    entries_[name] = Entry{std::move(synth), loopable, nullptr};
}

const AudioClip* ClipLibrary::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.clip) {
        std::vector<float> mono = entry.synth();
        // Normalise to a comfortable peak so clips sit together at equal volumes.
        float peak = 0;
        for (float s : mono) peak = std::max(peak, std::abs(s));
        float gain = peak > 0 ? 0.7f / peak : 0.f;
        auto clip = std::make_unique<AudioClip>();
        clip->name = name;
        clip->loopable = entry.loopable;
        clip->samples.reserve(mono.size() * 2);
        for (float s : mono) {
            auto v = static_cast<std::int16_t>(std::clamp(s * gain, -1.f, 1.f) * 32767.f);
            clip->samples.push_back(v);
            clip->samples.push_back(v);
        }
        entry.clip = std::move(clip);
    }
    return entry.clip.get();
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
