#pragma once
#include <string>

#include "engine/audio/audio_source.h"
#include "game/core/scene_singleton.h"
#include "game/effects/sound_references.h"

namespace quorrin {

// Plays one-shot sounds: each is a short-lived object holding a sound source, gathered under
// this service's object.
class AudioCreator : public SceneSingleton<AudioCreator> {
public:
    // Kept past a clip's end before its object goes, so the sound is never cut short.
    static constexpr float safetyTailDuration = 0.3f;

    const SoundReferences* references = nullptr;

    // A new object named after the clip, sounding it at `volume`; the caller owns its lifetime.
    static engine::AudioSource& CreateSound(const std::string& clip, float volume);
    // The same, removed `safetyTailDuration` after the clip ends.
    static engine::AudioSource& CreateTemporarySound(const std::string& clip, float volume);
    // The clips by name, for the callers' convenience.
    static const SoundReferences& References();
};

// Lets authored events play a sound.
class AudioShortcuts {
public:
    static void Create(const std::string& clip, float volume) { AudioCreator::CreateTemporarySound(clip, volume); }
};

}  // namespace quorrin
