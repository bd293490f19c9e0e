/*
 * Makes each sound a new object under the creator's own, so one parent holds them all, and plays
 * it at once; the temporary kind adds a timed removal to that same path.
 */
#include "game/effects/audio_creator.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

engine::AudioSource& AudioCreator::CreateSound(const std::string& clip, float volume) {
    AudioCreator& creator = Instance();
    engine::Scene& scene = creator.GetScene();
    engine::Object& object = scene.CreateObject(clip, &creator.GetObject());
    auto& source = object.AddComponent<engine::AudioSource>(clip, volume);
    source.Play();
    return source;
}

engine::AudioSource& AudioCreator::CreateTemporarySound(const std::string& clip, float volume) {
    engine::AudioSource& source = CreateSound(clip, volume);
    // Playing time is clip length over pitch: 2 seconds at pitch 0.5 last 4, so removal comes at
    // 4.3. The clamp keeps a zero pitch from dividing.
    double length = source.ClipLength() / std::clamp(source.pitch, 0.25f, 4.f);
    source.GetScene().Destroy(source.GetObject(), length + safetyTailDuration);
    return source;
}

const SoundReferences& AudioCreator::References() {
    const SoundReferences* references = Instance().references;
    if (!references) throw InvalidOperation("No SoundReferences loaded");
    return *references;
}

}  // namespace quorrin
