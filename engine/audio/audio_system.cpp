/*
 * Starts, tracks and ends voices, and turns mixer levels in decibels into the gain each voice
 * plays at. A request goes through StartVoice, which either plays the clip on the backend at once
 * or records a voice with no device until a worker has made the clip. SetTime drives the rest: it
 * starts voices whose clips have arrived, advances the backend, then drops voices that have ended.
 * Group levels are read when a voice starts and pushed again when they change, so both paths go
 * through GroupGain.
 */
#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::size_t kLogLimit = 4096;
// Each call adds one entry, so a single pop keeps the list at the limit: the 4097th entry pushes
// out the first.
template <class T>
void Bounded(std::deque<T>& list, T entry) {
    list.push_back(std::move(entry));
    if (list.size() > kLogLimit) list.pop_front();
}
}  // namespace

// Amplitude scale: -20 dB gives 0.1 and -40 dB gives 0.01. At the floor the result is exactly 0,
// where the formula would still leave 0.0001.
float DecibelsToGain(float decibels) {
    if (decibels <= AudioSystem::kSilentDb) return 0;
    return std::pow(10.f, decibels / 20.f);
}

AudioSystem::AudioSystem(AudioSettings settings) : settings_(settings) {
    if (!settings_.headless) {
        std::string why;
        backend_ = OpenMixerBackend(why);
        if (!backend_) DevLog("audio: no sound device (", why, "); sounds are silent");
    }
    // From here on backend_ is never null, which the other methods rely on without checking.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    for (const char* group : {"master", "music", "effects"}) groupDb_[group] = 0;
    ExposeParameter("MasterVolume", "master");
    ExposeParameter("MusicVolume", "music");
    ExposeParameter("EffectsVolume", "effects");
}

AudioSystem::~AudioSystem() {
    for (auto& [id, voice] : voices_)
        if (voice.device) backend_->Stop(voice.device);
}

bool AudioSystem::Silent() const { return dynamic_cast<const SilentAudioBackend*>(backend_.get()) != nullptr; }

VoiceId AudioSystem::PlayOneShot(const std::string& clip, float volume, float pitch, const std::string& group) {
    return StartVoice(clip, volume, pitch, false, group);
}

// The id returned is the system's own, not the backend's, so a voice keeps it while its device
// voice is still 0. A play is logged even when the backend then refuses it and 0 is returned.
VoiceId AudioSystem::StartVoice(const std::string& clipName, float volume, float pitch, bool loop, const std::string& group) {
    const bool samples = backend_->NeedsSamples();
    if (samples && !clips_.Ready(clipName)) {
        // A long clip is made on a worker; the voice starts when it arrives (the log has it now).
        clips_.RenderAhead(clipName);
        groupDb_.try_emplace(group, 0.f);
        Bounded(log_.plays, SoundPlay{clipName, volume, pitch, loop, group, time_});
        const VoiceId id = nextVoice_++;
        voices_[id] = Voice{group, volume, 0, clipName, pitch, loop};
        return id;
    }
    const AudioClip* clip = samples ? clips_.Get(clipName) : clips_.Describe(clipName);
    if (!clip) {
        DevLog("audio: no clip named \"", clipName, "\"");
        return 0;
    }
    groupDb_.try_emplace(group, 0.f);
    const VoiceId device = backend_->Play(*clip, volume * GroupGain(group), pitch, loop);
    Bounded(log_.plays, SoundPlay{clipName, volume, pitch, loop, group, time_});
    if (!device) return 0;
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{group, volume, device, clipName, pitch, loop};
    return id;
}

// Volume and group gain are read at the moment of starting, so changes made during the wait are
// heard. Ready is also true for a name the library doesn't know; Get then returns null and the
// voice is ended.
void AudioSystem::StartWaitingVoices() {
    clips_.CollectRendered();
    for (auto& [id, voice] : voices_) {
        if (voice.device || !clips_.Ready(voice.clip)) continue;
        if (const AudioClip* clip = clips_.Get(voice.clip))
            voice.device = backend_->Play(*clip, voice.volume * GroupGain(voice.group), voice.pitch, voice.loop);
        // A clip that cannot play ends its voice, as one that would not start at once does.
        if (!voice.device) voice.loop = false;
    }
}

void AudioSystem::SetVoiceVolume(VoiceId id, const std::string& clip, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // An unchanged volume returns early, so a source setting the same value every frame doesn't
    // fill the log.
    if (it->second.volume == volume) return;
    it->second.volume = volume;
    if (it->second.device) backend_->SetVolume(it->second.device, volume * GroupGain(it->second.group));
    Record({clip, volume, time_});
}

void AudioSystem::StopVoice(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.device) backend_->Stop(it->second.device);
    voices_.erase(it);
}

bool AudioSystem::VoicePlaying(VoiceId id) const {
    auto it = voices_.find(id);
    // A voice waiting for its clip counts as playing.
    return it != voices_.end() && (!it->second.device || backend_->Playing(it->second.device));
}

double AudioSystem::ClipLength(const std::string& clipName) {
    const AudioClip* clip = clips_.Describe(clipName);
    return clip ? clip->Seconds() : 0.0;
}

void AudioSystem::ExposeParameter(const std::string& parameter, const std::string& group) {
    groupDb_.try_emplace(group, 0.f);
    parameters_[parameter] = group;
}

bool AudioSystem::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    SetGroupVolume(it->second, decibels);
    Record({parameter, decibels, time_});
    return true;
}

bool AudioSystem::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = GroupVolume(it->second);
    return true;
}

void AudioSystem::SetGroupVolume(const std::string& group, float decibels) {
    // Levels below the floor are stored as -80, so GetFloat returns -80 after a request for -100,
    // while the log keeps -100.
    groupDb_[group] = std::max(decibels, kSilentDb);
    RefreshGroup(group);
}

float AudioSystem::GroupVolume(const std::string& group) const {
    auto it = groupDb_.find(group);
    return it == groupDb_.end() ? 0.f : it->second;
}

// Gains multiply: a group at -20 dB under a master at -20 dB gives 0.1 x 0.1 = 0.01. The master
// itself is left out of the second step, or its level would count twice.
float AudioSystem::GroupGain(const std::string& group) const {
    float gain = DecibelsToGain(GroupVolume(group));
    if (group != "master") gain *= DecibelsToGain(GroupVolume("master"));
    return gain;
}

// Waiting voices are skipped because they pick up the gain when they start.
void AudioSystem::RefreshGroup(const std::string& group) {
    for (auto& [id, voice] : voices_)
        if (voice.device && (group == "master" || voice.group == group))
            backend_->SetVolume(voice.device, voice.volume * GroupGain(voice.group));
}

void AudioSystem::Record(VolumeChange change) { Bounded(log_.volumeChanges, std::move(change)); }

void AudioSystem::SetTime(double realTime) {
    time_ = realTime;
    StartWaitingVoices();
    backend_->Update(realTime);
    // A waiting voice that could not start (its `loop` cleared) ends here too.
    std::erase_if(voices_, [this](const auto& v) {
        const Voice& voice = v.second;
        return voice.device ? !backend_->Playing(voice.device) : !voice.loop && clips_.Ready(voice.clip);
    });
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::EndFrame(Scene& scene) { SetTime(scene.Time().real.time); }

void AudioSystem::Clearing(Scene&) {
    for (auto& [id, voice] : voices_)
        if (voice.device) backend_->Stop(voice.device);
    // nextVoice_ isn't reset, so an id still held from before the clearing can't match a later
    // voice.
    voices_.clear();
}

}  // namespace engine
