/*
 * Opens a window and runs a scene in it one frame per call, for a caller that steps the loop
 * itself or for RunWindowed, which steps it until the window closes or the screenshot is taken. A
 * frame reads input, passes the window's size to the camera and the interface, runs the scene,
 * draws and swaps, with the caller's optional hooks called in between. The performance counter
 * times the frames, unless a screenshot run fixes the step. Window, renderer and draw list are
 * made by Open, not the constructor, so a loop is usable only once Open has returned it.
 */
#include "engine/render/window_runner.h"

#include <SDL.h>

#include <iostream>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/frame_rate.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
double TicksPerSecond() { return static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

std::unique_ptr<WindowLoop> WindowLoop::Open(Scene& scene, const WindowSettings& settings, FrameHooks hooks,
                                             std::string& error) {
    // The constructor is private, which std::make_unique cannot reach. Each early return below
    // destroys the half-built loop.
    std::unique_ptr<WindowLoop> loop(new WindowLoop(scene, std::move(hooks)));
    loop->window_ = Window::Create(settings, error);
    if (!loop->window_) return nullptr;
    loop->renderer_ = std::make_unique<Renderer>();
    if (!loop->renderer_->Init(error)) {
        error = "cannot set up drawing: " + error;
        return nullptr;
    }
    loop->ui_ = std::make_unique<UiDrawList>();
    // A screenshot run steps fixed 1/60 s frames as fast as it can, so its picture is the same
    // on every machine.
    loop->fixedStep_ = !settings.screenshotPath.empty();
    // A target of 60 gives a budget of about 0.0167 s; a budget left at 0 turns the limiter off.
    if (!loop->window_->VsyncOn() && settings.targetFrameRate > 0 && !loop->fixedStep_)
        loop->frameBudget_ = 1.0 / settings.targetFrameRate;
    // The clock starts after the set-up, so the first frame's step does not include the time spent
    // opening the window.
    loop->last_ = SDL_GetPerformanceCounter();
    FrameRate::Reset();
    return loop;
}

WindowLoop::WindowLoop(Scene& scene, FrameHooks hooks) : scene_(scene), hooks_(std::move(hooks)) {}

WindowLoop::~WindowLoop() {
    renderer_.reset();  // GL objects go before the context
}

bool WindowLoop::Frame() {
    // A close request ends the loop when there is no hook or the hook agrees; if the hook returns
    // false the frame goes on as usual.
    if (!window_->PollEvents(scene_.GetInput()) && (!hooks_.closeRequested || hooks_.closeRequested())) return false;
    std::uint64_t now = SDL_GetPerformanceCounter();
    lastDelta_ = fixedStep_ ? 1.f / 60.f : static_cast<float>((now - last_) / TicksPerSecond());
    last_ = now;

    if (Camera* cam = Camera::Main(scene_)) cam->viewportSize = window_->Size();
    // The interface routes this frame's presses in this frame's window.
    if (auto* ui = scene_.GetSystem<UiSystem>()) {
        ui->SetScreenSize(window_->Size());
        ui->SetPixelDensity(window_->PixelDensity());
    }
    if (hooks_.beforeFrame) hooks_.beforeFrame(scene_, lastDelta_);
    scene_.RunFrame(lastDelta_);
    Draw();
    // The errors are taken each frame but only the first report is printed, or a repeated one
    // would flood stderr.
    if (std::string glErrors = Renderer::TakeGlErrors(); !glErrors.empty() && !reportedGlError_) {
        std::cerr << "quorrin: drawing reported " << glErrors << "\n";
        reportedGlError_ = true;
    }
    if (hooks_.afterDraw) hooks_.afterDraw(*renderer_, ++frame_);
    window_->Swap();
    FrameRate::FrameShown(SDL_GetPerformanceCounter() / TicksPerSecond());

    // A minimised window shows nothing and may not wait for the screen: keep the paused game
    // from spinning.
    if (window_->Minimised()) SDL_Delay(50);
    if (frameBudget_ > 0) {
        // Spent time is counted from the top of the frame, so drawing and the swap use up the
        // budget too. With 16.67 ms to fill and 10 ms spent, the cast drops the fraction and the
        // delay is 6 ms.
        double spent = (SDL_GetPerformanceCounter() - now) / TicksPerSecond();
        if (spent < frameBudget_) SDL_Delay(static_cast<Uint32>((frameBudget_ - spent) * 1000.0));
    }
    return true;
}

void WindowLoop::Draw() {
    glm::vec2 size = window_->Size();
    ui_->Clear();
    ui_->screenSize = size;
    if (hooks_.buildUi) hooks_.buildUi(*ui_, size);
    renderer_->Render(scene_, Camera::Main(scene_), ui_.get(), window_->DrawableSize(), size);
}

bool WindowLoop::Screenshot(const std::string& path, std::string& error) {
    // The window may have been resized since the last frame. The picture is drawn anew, so buildUi
    // runs once more without a scene frame.
    if (Camera* cam = Camera::Main(scene_)) cam->viewportSize = window_->Size();
    Draw();
    return renderer_->SaveScreenshot(path, error);
}

int RunWindowed(Scene& scene, const WindowSettings& settings, const FrameHooks& hooks) {
    std::string error;
    std::unique_ptr<WindowLoop> loop = WindowLoop::Open(scene, settings, hooks, error);
    if (!loop) {
        std::cerr << "quorrin: " << error << "\n";
        return 1;
    }
    const bool screenshot = !settings.screenshotPath.empty();
    // At least one frame runs before the picture, even when 0 is asked for. The default 30 frames
    // cover half a second of scene time.
    const int frames = std::max(1, settings.screenshotFrames);
    for (int frame = 1; loop->Frame(); ++frame) {
        if (screenshot && frame >= frames) {
            if (loop->Screenshot(settings.screenshotPath, error)) return 0;
            std::cerr << "quorrin: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
