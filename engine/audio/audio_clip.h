#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: 16-bit stereo, interleaved, at the library's sample rate. A clip described
// but not rendered (silent runs) has no samples and only its length.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...
    bool loopable = false;              // made to repeat without a seam
    double lengthSeconds = 0;           // used when there are no samples
    double Seconds() const {
        return samples.empty() ? lengthSeconds : static_cast<double>(samples.size() / 2) / kSampleRate;
    }
};

// Mono samples in -1..1 at AudioClip::kSampleRate; spread to stereo when stored.
using ClipSynth = std::function<std::vector<float>()>;

struct ClipOptions {
    bool loopable = false;
    // The length the synth will make, known in advance: silent runs then never render it.
    double seconds = 0;
    // Long clips are kept in the cache folder once rendered; the revision names the version of
    // the synth, so a changed one is rendered again.
    bool cached = false;
    std::uint32_t revision = 0;
    // Long enough that rendering it would hold up the game: a voice started before it is ready
    // waits for it while it is rendered (or read from the cache) on a worker thread.
    bool background = false;
};

// Named clips, synthesized on first use so start-up pays only for what plays. It starts empty:
// whoever owns the sounds registers their synths.
class ClipLibrary {
public:
    ClipLibrary() = default;
    // Waits for the clips still being made: their workers use the library's cache folder.
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    void Register(const std::string& name, ClipSynth synth, bool loopable = false);
    void Register(const std::string& name, ClipSynth synth, ClipOptions options);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    // Null when the name is unknown.
    const AudioClip* Get(const std::string& name);
    // A clip's name, length and loop flag without rendering it when its length is known.
    const AudioClip* Describe(const std::string& name);
    std::vector<std::string> Names() const;

    // Whether a clip plays at once: in memory, or quick to make. False for a `background` clip
    // that has not arrived yet.
    bool Ready(const std::string& name) const;
    // Starts making a `background` clip on a worker thread; nothing for any other clip or one
    // already in memory or on its way.
    void RenderAhead(const std::string& name);
    // Takes in the clips the workers have finished; true when any arrived.
    bool CollectRendered();

    // Where cached clips are kept; empty (the default) keeps nothing. A missing, damaged or
    // outdated file is rendered again and rewritten; a folder that cannot be written is only
    // logged.
    void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    const std::filesystem::path& CacheFolder() const { return cacheFolder_; }
    std::filesystem::path CacheFile(const std::string& name) const;
    // How many cached clips were read from the folder, and how many had to be rendered.
    int CacheReads() const { return cacheReads_; }
    int CacheRenders() const { return cacheRenders_; }

private:
    struct Entry {
        ClipSynth synth;
        ClipOptions options;
        std::unique_ptr<AudioClip> clip;
        std::unique_ptr<AudioClip> description;
        struct Made {
            std::unique_ptr<AudioClip> clip;
            bool fromCache = false;
        };
        std::future<Made> pending;  // on a worker thread
    };
    // Reads the clip from the cache or renders it (and keeps it there); safe on a worker thread,
    // which counts nothing.
    std::unique_ptr<AudioClip> Make(const std::string& name, const Entry& entry, bool& fromCache) const;
    void Arrived(Entry& entry);  // takes a worker's clip in
    static std::unique_ptr<AudioClip> Render(const std::string& name, const Entry& entry);
    std::vector<std::uint8_t> ReadCacheBytes(const std::string& name) const;
    std::unique_ptr<AudioClip> ReadCache(const std::string& name, const Entry& entry) const;
    void WriteCache(const std::string& name, const Entry& entry, const AudioClip& clip) const;

    std::map<std::string, Entry> entries_;
    // One clip is made at a time, so the workers take one core from the game, not one each.
    std::mutex making_;
    std::filesystem::path cacheFolder_;
    int cacheReads_ = 0, cacheRenders_ = 0;
};

}  // namespace engine
