#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Input;

struct WindowSettings {
    std::string title = "Quorrin";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;   // frame limiter when vsync is off or unavailable; 0: unlimited
    // Screenshot mode: draw `screenshotFrames` frames with a fixed 1/60 s step, write the PNG
    // to `screenshotPath`, then return.
    std::string screenshotPath;
    int screenshotFrames = 30;
};

// An SDL2 window with an OpenGL 3.3 core context.
class Window {
public:
    // Null with `error` set when SDL or the GL context cannot be made, or the context is
    // older than OpenGL 3.3.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    // Is there a screen to open a window on? False, with a one-line reason that names the
    // ways to run without one, when no display is set (a remote shell) or none answers.
    static bool DisplayAvailable(std::string& why);
    // A message box of the desktop's over everything, waiting for the player to dismiss it;
    // usable when the game's own window is gone or broken. False when it could not be shown.
    static bool ShowMessage(const char* title, const char* text);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending events into `input`; false once the window was asked to close.
    bool PollEvents(Input& input);
    void Swap();
    void ToggleFullscreen();
    bool IsFullscreen() const;
    bool VsyncOn() const { return vsync_; }

    // Focused and not minimised (the game pauses otherwise).
    bool HasAttention() const { return focused_ && !minimised_; }
    bool Minimised() const { return minimised_; }

    glm::vec2 Size() const;          // window pixels (pointer and interface space)
    glm::ivec2 DrawableSize() const; // framebuffer pixels
    // Window pixels per 1/96 inch on the window's display: 1 on an ordinary screen, 2 on a
    // dense one that the desktop does not scale itself; 1 when the display will not say.
    float PixelDensity() const;

private:
    Window() = default;
    void TrackAttention(int event, Input& input);
    struct Handles;
    std::unique_ptr<Handles> handles_;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool gamepads_ = false;
    // A window that never hears of focus (no window manager) counts as having it.
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace engine
