#include "engine/render/window_runner.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/frame_rate.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"

namespace engine {

int RunWindowed(Scene& scene, const WindowSettings& settings, const FrameHooks& hooks) {
    std::string error;
    std::unique_ptr<Window> window = Window::Create(settings, error);
    if (!window) {
        std::cerr << "quorrin: " << error << "\n";
        return 1;
    }
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Init(error)) {
        std::cerr << "quorrin: cannot set up drawing: " << error << "\n";
        return 1;
    }

    const bool screenshot = !settings.screenshotPath.empty();
    const int frames = std::max(1, settings.screenshotFrames);
    const bool limit = !window->VsyncOn() && settings.targetFrameRate > 0 && !screenshot;
    const double frameBudget = limit ? 1.0 / settings.targetFrameRate : 0.0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    UiDrawList ui;
    int exitCode = 0;
    bool reportedGlError = false;
    FrameRate::Reset();

    for (int frame = 1;; ++frame) {
        if (!window->PollEvents(scene.GetInput()) && (!hooks.closeRequested || hooks.closeRequested())) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = screenshot ? 1.f / 60.f : static_cast<float>((now - last) / ticksPerSecond);
        last = now;

        glm::vec2 size = window->Size();
        if (Camera* cam = Camera::Main(scene)) cam->viewportSize = size;
        if (hooks.beforeFrame) hooks.beforeFrame(scene, dt);
        scene.RunFrame(dt);

        ui.Clear();
        ui.screenSize = size;
        if (hooks.buildUi) hooks.buildUi(ui, size);
        renderer->Render(scene, Camera::Main(scene), &ui, window->DrawableSize(), size);
        if (std::string glErrors = Renderer::TakeGlErrors(); !glErrors.empty() && !reportedGlError) {
            std::cerr << "quorrin: drawing reported " << glErrors << "\n";
            reportedGlError = true;
        }
        if (hooks.afterDraw) hooks.afterDraw(*renderer, frame);

        if (screenshot && frame >= frames) {
            if (!renderer->SaveScreenshot(settings.screenshotPath, error)) {
                std::cerr << "quorrin: " << error << "\n";
                exitCode = 1;
            }
            break;
        }
        window->Swap();
        FrameRate::FrameShown(SDL_GetPerformanceCounter() / ticksPerSecond);
        if (hooks.finished && hooks.finished(scene)) break;

        if (limit) {
            double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
        }
    }
    renderer.reset();  // GL objects go before the context
    return exitCode;
}

}  // namespace engine
