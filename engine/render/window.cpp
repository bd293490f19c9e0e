#include "engine/render/window.h"

#include <SDL.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/render/gl.h"

namespace engine {

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
std::optional<Key> MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->handles_ = std::make_unique<Handles>();
    w->handles_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
    if (!w->handles_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->handles_->context = SDL_GL_CreateContext(w->handles_->window);
    if (!w->handles_->context) {
        error = std::string("cannot create an OpenGL 3.3 core context (is a GL 3.3 driver available?): ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->handles_->window, w->handles_->context);
    w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    if (!handles_) return;
    if (handles_->context) SDL_GL_DeleteContext(handles_->context);
    if (handles_->window) SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode code = e.key.keysym.sym;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (!e.key.repeat && (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)))) {
                    ToggleFullscreen();
                    break;  // the toggle is the window's, not the game's
                }
                if (auto key = MapKey(code); key && !e.key.repeat) input.PressKey(*key);
                break;
            }
            case SDL_KEYUP:
                if (auto key = MapKey(e.key.keysym.sym)) input.ReleaseKey(*key);
                break;
            case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerPress({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.PointerRelease({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    input.Scroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the first finger is the pointer; touch positions come normalised.
                SDL_FingerID first = SDL_GetNumTouchFingers(e.tfinger.touchId) > 0 && SDL_GetTouchFinger(e.tfinger.touchId, 0)
                                         ? SDL_GetTouchFinger(e.tfinger.touchId, 0)->id
                                         : e.tfinger.fingerId;
                if (e.type != SDL_FINGERUP && e.tfinger.fingerId != first) break;
                glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * Size();
                if (e.type == SDL_FINGERDOWN) input.PointerPress(p);
                else if (e.type == SDL_FINGERMOTION) input.PointerMove(p);
                else if (input.PointerHeld()) input.PointerRelease(p);
                break;
            }
            default: break;
        }
    }
    bool close = closeRequested_;
    closeRequested_ = false;
    return !close;
}

void Window::Swap() { SDL_GL_SwapWindow(handles_->window); }

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(handles_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

glm::vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return {w, h};
}

}  // namespace engine
