#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"

namespace engine {
struct UiDrawList;
}

namespace quorrin_app {

// Between frames: a requested scene reload happens here, never inside a frame.
void BeforeFrame(engine::Scene& scene);
// The interface's quads for a window of `screen` pixels.
void BuildUi(engine::Scene& scene, engine::UiDrawList& list, glm::vec2 screen);
// Headless automation: runs the commands of `file`; 0 when all passed, 1 with the failing line.
int RunScript(engine::Scene& scene, const std::string& file);

}  // namespace quorrin_app
