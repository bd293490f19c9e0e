#pragma once
#include "engine/core/handle.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace engine {
class Scene;
class Object;
}  // namespace engine

namespace quorrin {

// What the player feels of a hit: a grunt, and a red glow at the screen's edge that flares with
// the share of health the hit took and fades over a moment.
class PlayerHurt : public SceneSingleton<PlayerHurt> {
public:
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kSoundGap = 0.45f;  // seconds: steady contact grunts, it does not buzz
    static constexpr float kFaintest = 0.35f, kStrongest = 0.9f;

    engine::Handle<engine::FadeGroup> vignette;

    // A hit of `amount` out of `maxHealth` was taken.
    static void Felt(float amount, float maxHealth);
    // How strongly the edge glows for a hit taking `share` of the full health.
    static float Strength(float share);
    float Glow() const { return vignette ? vignette->alpha : 0.f; }

    void Update() override;

    static engine::Object& Build(engine::Scene& scene);

private:
    float peak_ = 0;
    double lastSound_ = -1e9;
};

}  // namespace quorrin
