/*
 * Plays clips through SDL_mixer: a factory opens the audio device, and a backend class starts,
 * stops and tracks voices on mixer channels. Playing a clip first finds or builds a chunk for its
 * pitch, then puts it on a free channel and returns an id that maps to the channel and chunk.
 * Since the mixer reuses channels, later calls compare the channel's current chunk with the
 * recorded one before acting. Chunks are cached by clip address until the backend is destroyed, so
 * clips must stay in place that long.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace {

constexpr int kChannels = 48;

class MixerBackend : public AudioBackend {
public:
    // Order matters: channels stop before their chunks are freed, and the resampled data goes
    // later still, when chunks_ is destroyed. Mix_FreeChunk leaves the samples alone, as a
    // quick-loaded chunk does not own them.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "sdl_mixer"; }

    // Returns 0 when there is no chunk or no free channel; ids count from 1, so 0 matches no
    // voice.
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = Chunk(clip, pitch);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;  // every channel busy: the sound is dropped
        // Mix_Pause(-1) reaches just the channels in use at that moment, so a voice started during
        // a pause has to be paused by itself.
        if (paused_) Mix_Pause(channel);
        // A channel keeps the volume of its last sound, so it is set anew for each voice.
        Mix_Volume(channel, ToMixer(volume));
        VoiceId id = next_++;
        voices_[id] = {channel, chunk};
        return id;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (auto* v = Live(voice)) Mix_Volume(v->channel, ToMixer(volume));
    }

    void Stop(VoiceId voice) override {
        if (auto* v = Live(voice)) Mix_HaltChannel(v->channel);
        voices_.erase(voice);
    }

    bool Playing(VoiceId voice) const override {
        auto it = voices_.find(voice);
        // SDL_mixer counts a paused channel as playing, so Update does not drop voices during a
        // pause.
        return it != voices_.end() && Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk;
    }

    void Update(double) override {
        std::erase_if(voices_, [this](const auto& v) { return !Playing(v.first); });
    }

    void SetPaused(bool paused) override {
        paused_ = paused;
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    bool paused_ = false;
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    struct Stored {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    // 0.5 gives 64 of the mixer's 128; values outside 0..1 are clamped first.
    static int ToMixer(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

    // Unlike Playing, this still accepts a finished voice while its channel holds the same chunk.
    const Voice* Live(VoiceId id) const {
        auto it = voices_.find(id);
        if (it == voices_.end() || Mix_GetChunk(it->second.channel) != it->second.chunk) return nullptr;
        return &it->second;
    }

    // One chunk per clip and pitch step; pitch is played by resampling.
    Mix_Chunk* Chunk(const AudioClip& clip, float pitch) {
        // Hundredths of pitch: 1.004 rounds to step 100 and uses the clip's own samples, 1.5 gives
        // 150, and 9 is held to 400.
        int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
        auto key = std::make_pair(&clip, step);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
        // Map nodes do not move, so a chunk can point into stored.samples while other entries are
        // added. A failed load stays cached as null, and later plays with that key return 0.
        Stored& stored = chunks_[key];
        // At its own pitch a clip plays from the library's samples, which outlive the device:
        // a copy of every music track would cost tens of megabytes.
        if (step != 100) stored.samples = Resample(clip.samples, step / 100.f);
        const std::vector<std::int16_t>& samples = step == 100 ? clip.samples : stored.samples;
        stored.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
        return stored.chunk;
    }

    static std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, float pitch) {
        const std::size_t frames = in.size() / 2;
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
        std::vector<std::int16_t> out(outFrames * 2);
        for (std::size_t i = 0; i < outFrames; ++i) {
            double src = static_cast<double>(i) * pitch;
            auto a = static_cast<std::size_t>(src);
            // At pitch 1.5, output frame 3 reads position 4.5: half of input frame 4 and half of
            // frame 5. The limit keeps the last frame from blending with data past the end.
            std::size_t b = std::min(a + 1, frames - 1);
            double t = src - static_cast<double>(a);
            for (int c = 0; c < 2; ++c)
                out[i * 2 + c] = static_cast<std::int16_t>(in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t);
        }
        return out;
    }

    std::map<VoiceId, Voice> voices_;
    std::map<std::pair<const AudioClip*, int>, Stored> chunks_;
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The text is copied before the clean-up call, which could replace it.
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_OpenAudio can succeed with another rate or channel count than was asked for, so the real
    // values are read back.
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != AudioClip::kSampleRate || format != AUDIO_S16SYS || channels != 2) {
        // Our clips are raw samples in exactly this format; a different device would garble them.
        whyNot = "device does not take 44.1 kHz 16-bit stereo";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
