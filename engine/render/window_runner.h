#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/render/window.h"

namespace engine {

class Scene;
class Renderer;
struct UiDrawList;

struct FrameHooks {
    // Before the scene's frame, after input was read; `dt` is the frame's real time.
    std::function<void(Scene&, float dt)> beforeFrame;
    // After the scene's frame: fill the interface for this frame (window pixels).
    std::function<void(UiDrawList&, glm::vec2 screenSize)> buildUi;
    // The player asked to close the window; return false to keep it open.
    std::function<bool()> closeRequested;
    // After drawing, before the picture is shown (tests read pixels here).
    std::function<void(Renderer&, int frame)> afterDraw;
    // After the frame was shown: true ends the run (measuring runs stop themselves this way).
    std::function<bool(Scene&)> finished;
};

// Opens the window and runs the scene until it is closed (or the screenshot is written).
// Returns 0 on success, 1 when the window, GL context or screenshot failed (message on stderr).
int RunWindowed(Scene& scene, const WindowSettings& settings, const FrameHooks& hooks = {});

}  // namespace engine
