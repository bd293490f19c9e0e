#pragma once
#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/render/window_runner.h"
#include "options.h"

namespace engine {
struct UiDrawList;
}

namespace quorrin_app {

// Between frames: a requested scene reload happens here, never inside a frame.
void BeforeFrame(engine::Scene& scene);
// The interface's quads for a window of `screen` pixels.
void BuildUi(engine::Scene& scene, engine::UiDrawList& list, glm::vec2 screen);
// The window the options ask for.
engine::WindowSettings WindowSettingsFor(const Options& options);
// The window's frame hooks for the game.
engine::FrameHooks WindowHooks(engine::Scene& scene);
// Automation: runs the commands of `options.script`, headless or in a window at real speed;
// 0 when all passed, 1 with the failing line on stderr.
int RunScript(engine::Scene& scene, const Options& options);

}  // namespace quorrin_app
