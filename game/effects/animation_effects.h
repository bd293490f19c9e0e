#pragma once
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/data_reader.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"

// Effects and sounds that follow a character's animations, authored per animation state instead
// of written into the characters' code. A listener on the character's animator hears each state
// it enters and asks the scene's one player to run that state's list, each item at its own delay.
namespace AnimationEffects {

struct ParticleEffectData {
    std::string particlePrefab;  // a template of the scene
    glm::vec3 positionOffset{0.f};
    float particleSpawnTime = 0;
    bool parentToCharacter = false;
    bool useLocalSpace = false;
};

struct SoundEffectData {
    static constexpr float minPitch = 0, maxPitch = 2;
    static constexpr float defaultMinPitch = 0.7f, defaultMaxPitch = 1.4f;
    std::string audioClip;
    float soundTriggerTime = 0;
    bool useRandomPitch = false;
    glm::vec2 randomPitch{defaultMinPitch, defaultMaxPitch};
};

// One animation's effects.
struct AnimationEffectsData {
    std::string linkedClip;  // the name of the state that sets them off
    std::vector<ParticleEffectData> particles;
    std::vector<SoundEffectData> sound;
};

// One character's effects.
struct CharacterEffectSet {
    std::string name;
    std::vector<AnimationEffectsData> effects;

    using Sets = std::map<std::string, std::shared_ptr<const CharacterEffectSet>>;
    using Known = std::function<bool(const std::string&)>;
    // data/animation_effects.json: each key a character's set. Every effect must be a template
    // (`isTemplate`) and every sound a clip (`isClip`); faults throw engine::DataError.
    static Sets Load(const engine::DataNode& root, const Known& isTemplate, const Known& isClip);
    // The loaded sets, for characters to find theirs by name.
    static void Keep(Sets sets);
    static std::shared_ptr<const CharacterEffectSet> Named(const std::string& name);
};

// On a character: hears its animator enter states.
class AnimationListener : public engine::Component {
public:
    std::shared_ptr<const CharacterEffectSet> characterSet;
    // The set by its name in data/animation_effects.json, looked up at the first state entered
    // (a figure may be built before the sets are read).
    std::string setName;
    engine::Handle<engine::Animator> animator;

    // Puts a listener for `set` on the animator's object.
    static AnimationListener& Attach(engine::Animator& animator, std::shared_ptr<const CharacterEffectSet> set);
    static AnimationListener& Attach(engine::Animator& animator, const std::string& setName);
    void OnStateEnter(engine::Animator& animated, const std::string& state);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection listening_;
};

// The scene's one runner of animation effects.
class AnimationEffectsPlayer : public engine::Component {
public:
    void Play(engine::Animator& animator, const AnimationEffectsData& data);
    engine::Routine DelaySpawnParticles(ParticleEffectData data, engine::Handle<engine::Animator> animator);
    engine::Routine DelaySounds(SoundEffectData data);
};

// The package's own maker of one-shot sounds, the parent of every sound it makes.
class AudioCreator : public engine::Component {
public:
    static constexpr float safetyTailDuration = 0.3f;

    static engine::AudioSource& CreateSound(const std::string& clip);
    static engine::AudioSource& CreateTemporarySound(const SoundEffectData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    static AudioCreator& Instance();
    engine::AudioSource& Make(const std::string& clip, float pitch);
    // Its own draws, so a pitch never moves the game's random sequence.
    std::minstd_rand random_{20240611u};
    static inline engine::Handle<AudioCreator> instance_;
};

}  // namespace AnimationEffects
