#pragma once
#include "engine/core/object.h"

namespace quorrin {

class PhysicsTools {
public:
    // Bodies this adds weigh this much, so the standard push lifts them about a metre.
    static constexpr float ThrownMass = 4;

    // Throws `target` into the air with a random sideways push and spin. It is given a solid
    // sphere and a body first when asked.
    static void RandomThrow(engine::Object& target, bool addCollider, bool addRigidbody, float forceMultiplier);
};

}  // namespace quorrin
