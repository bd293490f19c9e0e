#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"

namespace quorrin {

// The player's look, built in code: a small desert mage in a teal robe and a wide terracotta
// hat, with a staff, painted eyes that blink and smile, and the little camel it rides. The
// motion comes from the animator's clips keyed on PlayerAnimation's parameters.
class PlayerFigure {
public:
    // The hips over the feet, where the rider meets a saddle.
    static constexpr float kHipHeight = 0.55f;
    // Builds the animated model under `parent` with its feet `feetBelow` units below the
    // parent's origin; the walk cycle's cadence matches `walkSpeed` (units per second).
    static engine::Object& Build(engine::Scene& scene, engine::Object& parent, float feetBelow, float walkSpeed);
    // The plain riding camel, hidden, under the animated model, for a mount without a look of its
    // own; its saddle meets the rider's seat.
    static engine::Object& BuildRidingCamel(engine::Scene& scene, engine::Object& model, float groundBelowModel);

    // Leg swings per second that keep the feet from sliding at `walkSpeed`.
    static float WalkCadence(float walkSpeed);

    enum class Eyes { Open, Closed, Happy };
    static engine::TexturePtr EyeTexture(Eyes eyes);
};

// While the rider sits on the camel its legs keep the riding pose instead of walking.
class RidingPose : public engine::Component {
public:
    void Update() override;
};

}  // namespace quorrin
