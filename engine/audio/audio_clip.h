#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: 16-bit stereo, interleaved, at the library's sample rate.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...
    bool loopable = false;              // made to repeat without a seam
    double Seconds() const { return static_cast<double>(samples.size() / 2) / kSampleRate; }
};

// Mono samples in -1..1 at AudioClip::kSampleRate; spread to stereo when stored.
using ClipSynth = std::function<std::vector<float>()>;

// Named clips, synthesized on first use so start-up pays only for what plays.
// Built-in: click, pop, chime, coin_jingle, thud, whoosh, noise_burst, fire_crackle, fanfare,
// low_rumble, zap, growl, fall, step, and the loops music_calm, music_drums, music_tense,
// music_mystery.
class ClipLibrary {
public:
    ClipLibrary();
    void Register(const std::string& name, ClipSynth synth, bool loopable = false);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // Null when the name is unknown.
    const AudioClip* Get(const std::string& name);
    std::vector<std::string> Names() const;

private:
    struct Entry {
        ClipSynth synth;
        bool loopable = false;
        std::unique_ptr<AudioClip> clip;
    };
    std::map<std::string, Entry> entries_;
};

void RegisterBuiltInClips(ClipLibrary& library);

}  // namespace engine
