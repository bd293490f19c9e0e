#pragma once
#include "engine/core/scene.h"

namespace demo {

// A small warm desert: dunes, cacti, rocks, a few huts, a character made of primitives, a
// fire with particles and a floating sprite. `extraProps` scatters that many more rocks and
// cacti for load tests.
struct DemoScene {
    engine::Object* character = nullptr;
    engine::Object* camera = nullptr;
};
DemoScene BuildDesert(engine::Scene& scene, int extraProps = 0);

}  // namespace demo
