#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/core/text_escape.h"

namespace engine {

namespace {

// Cache file: magic, format version, synth revision, sample rate, frame count, checksum of the
// samples, then the mono 16-bit samples, all little-endian.
constexpr char kMagic[4] = {'Q', 'C', 'L', 'P'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderSize = 4 + 4 + 4 + 4 + 4 + 8;
// Ten minutes of mono samples: longer than any clip or piece of music the game makes.
constexpr std::size_t kMaxCacheBytes = kHeaderSize + 10 * 60 * AudioClip::kSampleRate * 2;

std::uint64_t Checksum(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Shifts out the low byte first, so the files do not depend on the machine's byte order: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Each byte is widened to 64 bits before shifting, as the 8-byte checksum needs shifts of up to
// 56, too many for an int.
std::uint64_t Take(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

// A clip of `frames` frames, each sample `monoAt(i)` on both sides.
template <class Mono>
std::unique_ptr<AudioClip> StereoClip(const std::string& name, bool loopable, std::size_t frames, Mono monoAt) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->loopable = loopable;
    clip->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) clip->samples[2 * i] = clip->samples[2 * i + 1] = monoAt(i);
    clip->lengthSeconds = clip->Seconds();
    return clip;
}

}  // namespace

ClipLibrary::~ClipLibrary() {
    for (auto& [name, entry] : entries_)
        if (entry.pending.valid()) entry.pending.wait();
}

void ClipLibrary::Register(const std::string& name, ClipSynth synth, bool loopable) {
    ClipOptions options;
    options.loopable = loopable;
    Register(name, std::move(synth), options);
}

void ClipLibrary::Register(const std::string& name, ClipSynth synth, ClipOptions options) {
    entries_[name] = Entry{std::move(synth), options, nullptr, nullptr, {}};
}

const AudioClip* ClipLibrary::Get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    // Asked for before the worker is done: wait for it rather than make it twice.
    if (entry.pending.valid()) Arrived(entry);
    if (!entry.clip) {
        bool fromCache = false;
        entry.clip = Make(name, entry, fromCache);
        if (entry.options.cached && !cacheFolder_.empty()) ++(fromCache ? cacheReads_ : cacheRenders_);
    }
    return entry.clip.get();
}

std::unique_ptr<AudioClip> ClipLibrary::Make(const std::string& name, const Entry& entry, bool& fromCache) const {
    fromCache = false;
    if (!entry.options.cached || cacheFolder_.empty()) return Render(name, entry);
    if (std::unique_ptr<AudioClip> clip = ReadCache(name, entry)) {
        fromCache = true;
        return clip;
    }
    std::unique_ptr<AudioClip> clip = Render(name, entry);
    WriteCache(name, entry, *clip);
    return clip;
}

bool ClipLibrary::Ready(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || it->second.clip || !it->second.options.background;
}

void ClipLibrary::RenderAhead(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.clip || it->second.pending.valid() || !it->second.options.background) return;
    // The worker has its own copy of the recipe, so a clip registered again meanwhile is safe.
    auto recipe = std::make_shared<Entry>(Entry{it->second.synth, it->second.options, nullptr, nullptr, {}});
    it->second.pending = std::async(std::launch::async, [this, name, recipe] {
        const std::lock_guard<std::mutex> one(making_);
        Entry::Made made;
        made.clip = Make(name, *recipe, made.fromCache);
        return made;
    });
}

bool ClipLibrary::CollectRendered() {
    bool arrived = false;
    for (auto& [name, entry] : entries_) {
        if (!entry.pending.valid() || entry.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        Arrived(entry);
        arrived = true;
    }
    return arrived;
}

void ClipLibrary::Arrived(Entry& entry) {
    Entry::Made made = entry.pending.get();
    entry.clip = std::move(made.clip);
    if (entry.options.cached && !cacheFolder_.empty()) ++(made.fromCache ? cacheReads_ : cacheRenders_);
}

const AudioClip* ClipLibrary::Describe(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    // A clip already in memory is preferred because its length is measured, not declared. With no
    // declared length, rendering or reading the clip is the only way to learn it.
    if (entry.clip || entry.options.seconds <= 0) return Get(name);
    if (!entry.description) {
        entry.description = std::make_unique<AudioClip>();
        entry.description->name = name;
        entry.description->loopable = entry.options.loopable;
        entry.description->lengthSeconds = entry.options.seconds;
    }
    return entry.description.get();
}

std::unique_ptr<AudioClip> ClipLibrary::Render(const std::string& name, const Entry& entry) {
    std::vector<float> rendered = entry.synth();
    // Normalise to a comfortable peak so clips sit together at equal volumes.
    float peak = 0;
    for (float s : rendered) peak = std::max(peak, std::abs(s));
    float gain = peak > 0 ? 0.7f / peak : 0.f;
    return StereoClip(name, entry.options.loopable, rendered.size(), [&](std::size_t i) {
        return static_cast<std::int16_t>(std::clamp(rendered[i] * gain, -1.f, 1.f) * 32767.f);
    });
}

std::filesystem::path ClipLibrary::CacheFile(const std::string& name) const { return cacheFolder_ / (name + ".clip"); }

// The cache is only a cache: whatever stands in a clip's place (a folder, a pipe, a link to a
// device, a huge or unreadable file) reads as nothing, in bounded time and memory, and the clip
// is rendered again.
std::vector<std::uint8_t> ClipLibrary::ReadCacheBytes(const std::string& name) const {
    const std::filesystem::path file = CacheFile(name);
    try {
        BoundedRead read = ReadFileBounded(file, kMaxCacheBytes);
        if (read.outcome == BoundedRead::Outcome::Read) return std::move(read.bytes);
        if (read.outcome != BoundedRead::Outcome::Missing)
            DevLog("audio: ", EscapeInvalidUtf8(file.string()), " is not a sound cache file; rendering again");
    } catch (const FileReadError& e) {
        DevLog("audio: ", e.what(), "; rendering again");
    }
    return {};
}

std::unique_ptr<AudioClip> ClipLibrary::ReadCache(const std::string& name, const Entry& entry) const {
    std::vector<std::uint8_t> bytes = ReadCacheBytes(name);
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return nullptr;
    const std::uint8_t* p = bytes.data() + 4;
    if (Take(p, 4) != kFormat || Take(p + 4, 4) != entry.options.revision || Take(p + 8, 4) != AudioClip::kSampleRate)
        return nullptr;
    std::uint64_t frames = Take(p + 12, 4);
    if (bytes.size() != kHeaderSize + frames * 2) return nullptr;
    const std::uint8_t* data = bytes.data() + kHeaderSize;
    if (Take(p + 16, 8) != Checksum(data, frames * 2)) return nullptr;
    // Straight from the file's bytes: a track's mono copy in between cost its size again at launch.
    return StereoClip(name, entry.options.loopable, static_cast<std::size_t>(frames),
                      [data](std::size_t i) { return static_cast<std::int16_t>(Take(data + 2 * i, 2)); });
}

void ClipLibrary::WriteCache(const std::string& name, const Entry& entry, const AudioClip& clip) const {
    std::size_t frames = clip.samples.size() / 2;
    // The samples go straight after the header, whose checksum is filled in once they are there.
    std::vector<std::uint8_t> samples;
    samples.reserve(kHeaderSize + frames * 2);
    samples.resize(kHeaderSize);
    for (std::size_t i = 0; i < frames; ++i) Put(samples, static_cast<std::uint16_t>(clip.samples[2 * i]), 2);
    std::vector<std::uint8_t> header(kMagic, kMagic + 4);
    Put(header, kFormat, 4);
    Put(header, entry.options.revision, 4);
    Put(header, AudioClip::kSampleRate, 4);
    Put(header, frames, 4);
    Put(header, Checksum(samples.data() + kHeaderSize, frames * 2), 8);
    std::vector<std::uint8_t> out = std::move(samples);
    std::copy(header.begin(), header.end(), out.begin());
    try {
        std::filesystem::create_directories(cacheFolder_);
        ReplaceFileDurably(CacheFile(name), out);
    } catch (const std::exception& e) {
        // Only start-up speed is lost: the clip plays from memory this run and is made again next time.
        DevLog("audio: could not keep ", name, " in the sound cache (", e.what(), ")");
    }
}

// Names come out sorted, as entries_ is an ordered map.
std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
