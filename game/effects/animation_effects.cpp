/*
 * Reads effect sets from data, then plays their particles and sounds as characters change
 * animation state. Load checks and builds the sets and Keep stores them for lookup by name. From
 * then on a listener matches each state entered against its set and hands the matching entry to
 * the scene's AnimationEffectsPlayer, which starts one delayed routine per item. Sounds end in
 * AudioCreator, which must be awake in the scene before the first one is due.
 */
#include "game/effects/animation_effects.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace AnimationEffects {

namespace {

// Built on first use and empty until Keep runs, so an early Named call finds nothing but is still
// valid.
CharacterEffectSet::Sets& Kept() {
    static CharacterEffectSet::Sets sets;
    return sets;
}

ParticleEffectData ReadParticle(const engine::DataNode& n, const CharacterEffectSet::Known& isTemplate) {
    ParticleEffectData p;
    engine::DataNode named = n["particlePrefab"];
    p.particlePrefab = named.NonEmptyString();
    if (!isTemplate(p.particlePrefab)) named.Fail("no effect named \"" + p.particlePrefab + "\"");
    if (n.Has("positionOffset")) p.positionOffset = n["positionOffset"].Vec3();
    // Optional fields keep the struct's defaults when absent; a delay of 0 later means no wait at
    // all.
    if (n.Has("particleSpawnTime")) p.particleSpawnTime = n["particleSpawnTime"].FloatAtLeast(0);
    p.parentToCharacter = n.Bool("parentToCharacter", false);
    p.useLocalSpace = n.Bool("useLocalSpace", false);
    return p;
}

SoundEffectData ReadSound(const engine::DataNode& n, const CharacterEffectSet::Known& isClip) {
    SoundEffectData s;
    engine::DataNode clip = n["audioClip"];
    s.audioClip = clip.NonEmptyString();
    if (!isClip(s.audioClip)) clip.Fail("no sound clip named \"" + s.audioClip + "\"");
    if (n.Has("soundTriggerTime")) s.soundTriggerTime = n["soundTriggerTime"].FloatAtLeast(0);
    s.useRandomPitch = n.Bool("useRandomPitch", false);
    if (n.Has("randomPitch")) {
        engine::DataNode range = n["randomPitch"];
        // Checked before range[0] and range[1] are read.
        if (range.Size() != 2) range.Fail("must be [lowest, highest]");
        s.randomPitch = {range[0].Float(), range[1].Float()};
        // [0.7, 1.4] and [1, 1] pass, [1.4, 0.7] fails. The pitch draw needs its low end no higher
        // than its high end, and the range is checked even when useRandomPitch is false.
        if (s.randomPitch.x < SoundEffectData::minPitch || s.randomPitch.y > SoundEffectData::maxPitch ||
            s.randomPitch.x > s.randomPitch.y)
            range.Fail("must be a range within 0 to 2, lowest first");
    }
    return s;
}

}  // namespace

// A fault throws before anything is returned, and the kept sets are touched only by Keep, so a
// failed load leaves them as they were.
CharacterEffectSet::Sets CharacterEffectSet::Load(const engine::DataNode& root, const Known& isTemplate, const Known& isClip) {
    Sets sets;
    for (const std::string& name : root.Keys()) {
        auto set = std::make_shared<CharacterEffectSet>();
        set->name = name;
        for (const engine::DataNode& entry : root[name].Items()) {
            AnimationEffectsData data;
            data.linkedClip = entry["linkedClip"].NonEmptyString();
            if (entry.Has("particles"))
                for (const auto& p : entry["particles"].Items()) data.particles.push_back(ReadParticle(p, isTemplate));
            if (entry.Has("sound"))
                for (const auto& s : entry["sound"].Items()) data.sound.push_back(ReadSound(s, isClip));
            set->effects.push_back(std::move(data));
        }
        sets[name] = std::move(set);
    }
    return sets;
}

// Replaces all kept sets at once. Listeners that already hold a set share its ownership, so theirs
// stays alive and unchanged.
void CharacterEffectSet::Keep(Sets sets) { Kept() = std::move(sets); }

std::shared_ptr<const CharacterEffectSet> CharacterEffectSet::Named(const std::string& name) {
    auto it = Kept().find(name);
    return it == Kept().end() ? nullptr : it->second;
}

// ---- listener ----

AnimationListener& AnimationListener::Attach(engine::Animator& animator, std::shared_ptr<const CharacterEffectSet> set) {
    // The animator handle is left for Awake to fill from the same object. Awake does not read the
    // set, so assigning it after AddComponent is fine.
    auto& listener = animator.GetObject().AddComponent<AnimationListener>();
    listener.characterSet = std::move(set);
    return listener;
}

AnimationListener& AnimationListener::Attach(engine::Animator& animator, const std::string& setName) {
    auto& listener = animator.GetObject().AddComponent<AnimationListener>();
    listener.setName = setName;
    return listener;
}

void AnimationListener::Awake() {
    if (!animator) animator = GetObject().GetComponent<engine::Animator>();
    if (animator)
        listening_ = animator->onStateEnter.Connect([this](engine::Animator& a, const std::string& state) { OnStateEnter(a, state); });
}

// The connected lambda holds a bare this, so a connection left open would let the animator call
// into a destroyed listener.
void AnimationListener::OnDestroy() { listening_.Disconnect(); }

void AnimationListener::OnStateEnter(engine::Animator& animated, const std::string& state) {
    // A name that is not found leaves characterSet null, so the lookup is tried again at the next
    // state; once found, the set is held for good.
    if (!characterSet && !setName.empty()) characterSet = CharacterEffectSet::Named(setName);
    if (!characterSet || !Enabled()) return;
    auto* player = GetScene().FindComponent<AnimationEffectsPlayer>();
    if (!player) return;
    for (const AnimationEffectsData& entry : characterSet->effects) {
        if (entry.linkedClip != state) continue;
        player->Play(animated, entry);
        return;  // only the first entry for a state plays
    }
}

// ---- player ----

void AnimationEffectsPlayer::Play(engine::Animator& animator, const AnimationEffectsData& data) {
    // Separate routines make the delays run side by side: a particle at 0.5 s and a sound at 0.2 s
    // both count from the state's start, not from each other.
    for (const ParticleEffectData& p : data.particles) StartRoutine(DelaySpawnParticles(p, &animator));
    for (const SoundEffectData& s : data.sound) StartRoutine(DelaySounds(s));
}

// Takes its data by value and the animator as a handle because it can resume long after Play has
// returned, when the set or the character may be gone.
engine::Routine AnimationEffectsPlayer::DelaySpawnParticles(ParticleEffectData data, engine::Handle<engine::Animator> animator) {
    if (data.particleSpawnTime > 0) co_await engine::WaitForSeconds(data.particleSpawnTime);
    if (!animator) co_return;  // the character went in the meantime
    engine::Object& character = animator->GetObject();
    engine::Object& effect = GetScene().Instantiate(data.particlePrefab);
    const engine::Transform& body = character.GetTransform();
    // Local space puts the offset through the body's transform; otherwise it is added along the
    // world axes, so (0, 1, 0) on a body at (2, 0, 3) gives (2, 1, 3). It has to be set before
    // SetParent, after which localPosition would be relative to the character.
    effect.GetTransform().localPosition =
        data.useLocalSpace ? body.TransformPoint(data.positionOffset) : body.Position() + data.positionOffset;
    if (data.parentToCharacter) effect.SetParent(&character, true);
}

// Not tied to the character: the sound still plays if its animator goes during the wait.
engine::Routine AnimationEffectsPlayer::DelaySounds(SoundEffectData data) {
    if (data.soundTriggerTime > 0) co_await engine::WaitForSeconds(data.soundTriggerTime);
    AudioCreator::CreateTemporarySound(data);
}

// ---- sounds ----

void AudioCreator::Awake() {
    // The first creator to wake stays the instance; a later one does not replace it.
    if (!instance_) instance_ = this;
}

void AudioCreator::OnDestroy() {
    // Only the registered creator clears the handle, so destroying a spare one leaves the active
    // one in place.
    if (instance_.Get() == this) instance_.Reset();
}

AudioCreator& AudioCreator::Instance() {
    if (!instance_) throw std::logic_error("No AnimationEffects::AudioCreator in current scene");
    return *instance_;
}

engine::AudioSource& AudioCreator::Make(const std::string& clip, float pitch) {
    engine::Object& object = GetScene().CreateObject(clip, &GetObject());
    auto& source = object.AddComponent<engine::AudioSource>(clip);
    source.pitch = pitch;
    source.Play();
    return source;
}

// Schedules no removal of the sound's object, unlike CreateTemporarySound.
engine::AudioSource& AudioCreator::CreateSound(const std::string& clip) { return Instance().Make(clip, 1.f); }

engine::AudioSource& AudioCreator::CreateTemporarySound(const SoundEffectData& data) {
    AudioCreator& creator = Instance();
    float pitch = 1.f;
    // The distribution leaves out its upper bound, so nextafter moves that one float step up: the
    // authored highest pitch can be drawn, and a range such as [1, 1] is not empty.
    if (data.useRandomPitch)
        pitch = std::uniform_real_distribution<float>(data.randomPitch.x, std::nextafter(data.randomPitch.y, 3.f))(creator.random_);
    engine::AudioSource& source = creator.Make(data.audioClip, pitch);
    // A lowered pitch plays the clip for longer: keep it until it has really ended.
    double length = source.ClipLength() / std::clamp(pitch, 0.25f, 4.f);
    // A 2 s clip at pitch 0.5 is removed after 4.3 s. Pitch 0 counts as 0.25, which avoids a
    // division by zero and gives 8.3 s.
    source.GetScene().Destroy(source.GetObject(), length + safetyTailDuration);
    return source;
}

}  // namespace AnimationEffects
