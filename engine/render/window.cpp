/*
 * Opens an SDL window with an OpenGL context, turns SDL events into calls on Input, and reports
 * the window's size and state. Create works in the order SDL and OpenGL need: video, context
 * attributes, window, context, version check, then swap interval, key labels, text input and
 * gamepads. PollEvents then drains the event queue, and window events update the focus and
 * minimised flags that decide whether Input sees the window as active. Mouse and touch positions
 * both arrive in the pixels of Size, while DrawableSize counts framebuffer pixels.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/render/gl.h"

namespace engine {

// Defined here so that the header needs no SDL include. Either pointer can still be null when
// Create gives up partway, so the destructor tests each.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
// Keys are read by their place on the keyboard (the scancode), so W A S D walk under the same
// fingers on an AZERTY or Dvorak layout; labels come from the layout (KeyLabelOf).
constexpr struct {
    // Row order matters for a key with two places: PlaceOf takes the first match, so Key::Enter
    // goes back to SDL_SCANCODE_RETURN, though MapKey accepts the keypad's Enter too.
    SDL_Scancode code;
    Key key;
} kPlacedKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},      {SDL_SCANCODE_ESCAPE, Key::Escape},   {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},   {SDL_SCANCODE_TAB, Key::Tab},         {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},    {SDL_SCANCODE_HOME, Key::Home},       {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LEFT, Key::Left},        {SDL_SCANCODE_RIGHT, Key::Right},     {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},        {SDL_SCANCODE_LCTRL, Key::LeftCtrl},  {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift}, {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

// Letters, 1 to 9 and F1 to F12 are mapped by their distance from the start of the range, so those
// runs of Key must stay consecutive and in SDL's order: SDL_SCANCODE_D is 3 past A and gives
// Key::A + 3.
std::optional<Key> MapKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    // SDL places 0 after 9, not before 1, so it cannot share the offset sum above.
    if (code == SDL_SCANCODE_0) return Key::Num0;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    for (const auto& placed : kPlacedKeys)
        if (placed.code == code) return placed.key;
    return std::nullopt;
}

// The reverse of MapKey, needed because SDL looks labels up by scancode. A new range or special
// case in one belongs in the other as well.
SDL_Scancode PlaceOf(Key key) {
    int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - static_cast<int>(Key::A)));
    if (key == Key::Num0) return SDL_SCANCODE_0;
    if (key >= Key::Num1 && key <= Key::Num9) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - static_cast<int>(Key::Num1)));
    if (key >= Key::F1 && key <= Key::F12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (k - static_cast<int>(Key::F1)));
    for (const auto& placed : kPlacedKeys)
        if (placed.key == key) return placed.code;
    return SDL_SCANCODE_UNKNOWN;
}

// The label the player's layout prints on the key at this place ("Z" for the W place on AZERTY).
// Keys other than letters and digits keep the game's own words ("Enter", "Space").
std::string KeyLabelOf(Key key) {
    bool printed = (key >= Key::A && key <= Key::Z) || (key >= Key::Num0 && key <= Key::Num9);
    if (!printed) return "";
    SDL_Keycode code = SDL_GetKeyFromScancode(PlaceOf(key));
    const char* name = code == SDLK_UNKNOWN ? "" : SDL_GetKeyName(code);
    return name ? name : "";
}
}  // namespace

namespace {
constexpr const char* kElsewhere = "run with --headless, or on a virtual screen with xvfb-run";

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// "4.5 (Core Profile) Mesa 22.3.6" or "OpenGL ES 3.2 ..." -> major * 10 + minor.
int GlVersion() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Zero means unknown, and being below 33 it makes Create refuse the context.
    if (!text) return 0;
    while (*text && (*text < '0' || *text > '9')) ++text;
    int major = 0, minor = 0;
    // A major number alone is enough: "4" leaves minor at 0 and gives 40.
    if (std::sscanf(text, "%d.%d", &major, &minor) < 1) return 0;
    return major * 10 + minor;
}
}  // namespace

// Looks at the environment first, then starts the video system for real to see which driver
// answers, and shuts it down again. `why` is written only when the result is false.
bool Window::DisplayAvailable(std::string& why) {
    // SDL would otherwise fall back to a driver that draws nowhere, and the game would run
    // unseen at full speed.
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        why = std::string("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): ") + kElsewhere;
        return false;
    }
    // Without a Wayland display there is no point in asking for one (and its library complains).
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display answered (") + SDL_GetError() + "): " + kElsewhere;
        return false;
    }
    // Has to be asked while the video system is up; after the shutdown below SDL reports no
    // driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool drawsNowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Whoever names a driver in SDL_VIDEODRIVER gets it, even one that draws nowhere.
    if (drawsNowhere && !EnvSet("SDL_VIDEODRIVER")) {
        why = std::string("no display found (only the '") + driver + "' video driver started): " + kElsewhere;
        return false;
    }
    return true;
}

// The null parent is what lets this work without a Window.
bool Window::ShowMessage(const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");

    // High-DPI windows may have more framebuffer pixels than window pixels, which is why Size and
    // DrawableSize are separate.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, so std::make_unique could not call it.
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
        error = std::string("the graphics driver offers no OpenGL 3.3 (") + SDL_GetError() +
                "); the game needs OpenGL 3.3 or newer: update the graphics driver, or " + kElsewhere;
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->handles_->window, w->handles_->context);
    // A context that was created can still report an older version, so it is checked again: "3.3"
    // reads as 33 and passes, "3.2" as 32 and fails.
    if (int version = GlVersion(); version < 33) {
        const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = std::string("the graphics driver offers OpenGL ") + (text ? text : "of an unknown version") +
                "; the game needs OpenGL 3.3 or newer: update the graphics driver, or " + kElsewhere;
        return nullptr;
    }
    // True only when vsync was both asked for and accepted by the driver; a refusal leaves it
    // false, and the interval is then set to 0 below.
    w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    SetKeyLabeller(&KeyLabelOf);
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    // SDL sends SDL_TEXTINPUT only while text input is on; PollEvents relies on it for typed
    // characters, which key places cannot give.
    SDL_StartTextInput();
    // The first lines of a crash report: what drew the game.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    DevLog("window ", settings.width, "x", settings.height, ", OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
           " on ", renderer ? renderer : "an unknown renderer", ", video driver ", SDL_GetCurrentVideoDriver());
    // A controller is no reason not to play: without the layer the game still runs.
    w->gamepads_ = engine::Gamepads::Start();
    return w;
}

// Undoes Create in reverse, also for a window that failed halfway: gamepads stop only if they
// started, and the context goes before the window it was made for.
Window::~Window() {
    if (gamepads_) Gamepads::Stop();
    SetKeyLabeller(nullptr);
    if (!handles_) return;
    if (handles_->context) SDL_GL_DeleteContext(handles_->context);
    if (handles_->window) SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Handles everything queued, then reports a close request once: the flag is cleared on return, so
// a caller that declines to close can simply carry on polling.
bool Window::PollEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                TrackAttention(e.window.event, input);
                break;
            case SDL_KEYDOWN: {
                std::optional<Key> key = MapKey(e.key.keysym.scancode);
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Repeats are left out, or holding the key would flip the window back and forth.
                if (!e.key.repeat && key && (*key == input.FullscreenKey() || (alt && *key == Key::Enter))) {
                    ToggleFullscreen();
                    break;  // the toggle is the window's, not the game's
                }
                if (key && !e.key.repeat) input.PressKey(*key);
                break;
            }
            case SDL_KEYUP:
                if (auto key = MapKey(e.key.keysym.scancode)) input.ReleaseKey(*key);
                break;
            case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. They are dropped here and in the
                // cases below, since the finger events already drive the pointer and a tap would
                // count twice.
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
                // A flipped wheel reports the opposite sign, so it is negated: -1 becomes 1.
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
                // A lifted finger skips this test because SDL may already have taken it off its
                // list, leaving `first` naming another one.
                if (e.type != SDL_FINGERUP && e.tfinger.fingerId != first) break;
                // Scaled to window pixels to match the mouse: (0.5, 0.25) in a 1280x720 window is
                // (640, 180).
                glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * Size();
                if (e.type == SDL_FINGERDOWN) {
                    input.PointerPress(p);
                    input.SetLastDevice(InputDevice::Touch);
                }
                else if (e.type == SDL_FINGERMOTION) input.PointerMove(p);
                else if (input.PointerHeld()) input.PointerRelease(p);
                break;
            }
            default: Gamepads::HandleEvent(e, input); break;
        }
    }
    // Taken after the queue is empty, so a request made while handling these events takes effect
    // in the same call.
    if (input.TakeFullscreenRequest()) ToggleFullscreen();
    bool close = closeRequested_;
    closeRequested_ = false;
    return !close;
}

// The game has the player's attention while the window is focused and not minimised.
void Window::TrackAttention(int event, Input& input) {
    // The two flags change independently. After losing focus and being minimised, a restore alone
    // leaves the window inactive until focus returns too. Other events, such as a move, return
    // without telling Input anything.
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: return;
    }
    input.SetWindowActive(focused_ && !minimised_);
}

void Window::Swap() { SDL_GL_SwapWindow(handles_->window); }

bool Window::IsFullscreen() const {
    // The desktop mask contains the bit of plain SDL_WINDOW_FULLSCREEN, so either kind counts.
    return (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    // The state is asked from SDL each time, so no flag of our own can fall out of step with it.
    SDL_SetWindowFullscreen(handles_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

glm::vec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::PixelDensity() const {
    // Where the desktop scales the window itself (its drawable is larger than the window),
    // window pixels are already the desktop's points.
    if (DrawableSize().x > static_cast<int>(Size().x) + 1) return 1;
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(handles_->window);
    // Written as !(dpi > 0) so that NaN is refused along with zero and negative values.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 1;
    // 192 dpi gives 2; 72 dpi would give 0.75 and is raised to 1, and 480 dpi would give 5 and is
    // held at 4.
    return std::clamp(dpi / 96.f, 1.f, 4.f);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return {w, h};
}

}  // namespace engine
