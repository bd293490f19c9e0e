#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
};

// A window that runs and draws the scene one frame per call, for callers that decide when the
// next frame runs (automation scripts). RunWindowed is this loop run until the window closes.
class WindowLoop {
public:
    // Null with `error` set when the window or the drawing cannot be set up.
    static std::unique_ptr<WindowLoop> Open(Scene& scene, const WindowSettings& settings, FrameHooks hooks,
                                            std::string& error);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Reads input, runs one frame of the scene, draws and shows it, then waits out the rest of
    // the frame's time. False, with no frame run, once the window was asked to close.
    bool Frame();
    // Real seconds the last frame covered (1/60 s with a fixed step).
    float FrameSeconds() const { return lastDelta_; }
    // Draws the scene as it stands (no frame runs) and saves that picture as a PNG.
    bool Screenshot(const std::string& path, std::string& error);

private:
    WindowLoop(Scene& scene, FrameHooks hooks);
    void Draw();

    Scene& scene_;
    FrameHooks hooks_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiDrawList> ui_;
    bool fixedStep_ = false;
    double frameBudget_ = 0;
    std::uint64_t last_ = 0;
    float lastDelta_ = 0;
    int frame_ = 0;
    bool reportedGlError_ = false;
};

// Opens the window and runs the scene until it is closed (or the screenshot is written).
// Returns 0 on success, 1 when the window, GL context or screenshot failed (message on stderr).
int RunWindowed(Scene& scene, const WindowSettings& settings, const FrameHooks& hooks = {});

}  // namespace engine
