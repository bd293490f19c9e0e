#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/scene.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/widget.h"

namespace engine {

class Button;

// Where a world point shows on screen, from whoever owns the camera.
struct ScreenPoint {
    glm::vec2 position{0, 0};  // window pixels, y down
    bool visible = false;      // in front of the camera
};
using WorldProjector = std::function<ScreenPoint(const glm::vec3& world)>;

// The interface: canvases of widgets, pointer routing at the start of each frame, layout, and
// the draw list. Screen code creates widgets under a canvas and destroys them when done.
class UiSystem : public SceneSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // ---- canvases ----
    // The default canvas (sort order 0).
    Canvas& Root() { return *canvases_.front(); }
    // Higher sort orders draw above and take presses first (popups above menus).
    Canvas& CreateCanvas(std::string name, int sortOrder);
    Canvas* FindCanvas(const std::string& name) const;
    // Every canvas, bottom to top (the order they draw in).
    std::vector<Canvas*> SortedCanvases() const;

    // ---- screen ----
    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 ScreenSize() const { return screen_; }
    // Scale the interface so `units` tall always fills the screen's height (0: one unit per pixel).
    void SetReferenceHeight(float units) { referenceHeight_ = units; }
    // The game's own rule instead: window pixels per unit for a screen size and pixel density,
    // asked afresh whenever the scale is needed, so a resized window is laid out at once.
    using ScaleRule = std::function<float(glm::vec2 screen, float density)>;
    void SetScaleRule(ScaleRule rule) { scaleRule_ = std::move(rule); }
    // Window pixels per 1/96 inch on the window's display (1 on an ordinary screen; more on a
    // dense one), told by the window.
    void SetPixelDensity(float density) { pixelDensity_ = density; }
    float PixelDensity() const { return pixelDensity_; }
    float PixelsPerUnit() const;
    glm::vec2 CanvasSize() const { return screen_ / PixelsPerUnit(); }
    glm::vec2 ScreenToCanvas(glm::vec2 windowPixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    // ---- frame ----
    void BeginFrame(Scene& scene) override;
    void EndFrame(Scene& scene) override;
    void Clearing(Scene& scene) override;
    // Pointer and keyboard routing for one frame (BeginFrame calls it with the scene's input).
    void Route(Input& input, double realTime);
    // Places every widget (layout lists, fitting); routing and drawing do it themselves.
    void UpdateLayout();
    // The quads of this frame, back to front.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return drawList_; }

    // ---- queries ----
    // The topmost widget that takes presses at a window point (a raycast target), if any.
    Widget* TopmostAt(glm::vec2 windowPixels);
    bool PointerOverInterface(glm::vec2 windowPixels) { return TopmostAt(windowPixels) != nullptr; }
    // First active widget with this name, searching the topmost canvas first.
    Widget* Find(const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }
    // The topmost active, interactable button whose caption or name is `text`.
    Button* FindButton(const std::string& text);
    // Centre of a widget in window pixels (where a click on it lands).
    glm::vec2 ScreenCenter(const Widget& widget) const;
    // A window point where a press reaches this widget (or one inside it), as a player would
    // pick a visible part of it: its centre when that is free, else the first free point of a
    // grid over its rectangle. None when it is covered everywhere or off the screen.
    std::optional<glm::vec2> HoldPoint(const Widget& widget);
    // Presses and releases the button found by FindButton the way a player would: through
    // `input`, at the button's centre. False when no such button exists.
    bool QueueClick(const std::string& text, Input& input);

    // ---- selection and text ----
    Widget* Selected() const { return selected_.Get(); }
    void Select(Widget* widget);
    void ClearSelection() { Select(nullptr); }
    // An input field has the keyboard: world code should ignore typing keys.
    bool TextInputFocused() const;
    // Source of pasted text; defaults to the SDL clipboard when video is running.
    void SetClipboard(std::function<std::string()> clipboard) { clipboard_ = std::move(clipboard); }

    // ---- keyboard and gamepad focus ----
    // The window whose buttons have the focus: the topmost focus scope that is up; null when
    // no window is (then the buttons of the topmost canvas that has any take turns).
    Widget* FocusScope() const;
    // The buttons and sliders the focus moves among, in reading order (rows top to bottom,
    // left to right).
    std::vector<Widget*> FocusOrder() const;
    Widget* Focused() const;
    void Focus(Widget* widget);
    // Tab / Shift+Tab, or the direction pad.
    void MoveFocus(int step);
    // The focus is drawn while the player uses the keyboard or a controller.
    bool ShowsFocus() const { return showFocus_; }
    glm::vec4 focusColor{1.f, 0.97f, 0.86f, 0.95f};

    // ---- following world points ----
    void SetProjector(WorldProjector projector) { projector_ = std::move(projector); }
    bool HasProjector() const { return static_cast<bool>(projector_); }
    std::optional<ScreenPoint> Project(const glm::vec3& world) const;
    // Moves the widget's pivot over a world point (half way there with `lerp`, to follow
    // smoothly). Returns whether the point is visible; nothing moves without a projector or
    // when the point is behind the camera.
    bool PlaceAtWorldPoint(Widget& widget, const glm::vec3& world, bool lerp = false);

    // ---- resources ----
    FontLibrary& Fonts() { return *fonts_; }
    IconAtlas& Icons() { return icons_; }
    const UiContext& Context();

private:
    void LayoutChildren(Widget& parent, const Placement& placement);
    void DrawChildren(const Widget& parent, class UiPainter& painter, float alpha, const std::optional<glm::vec4>& clip);
    Widget* HitChildren(Widget& parent, glm::vec2 canvasPoint, glm::vec2 windowPoint);
    Widget* HandlerOf(Widget* hit) const;
    Button* FindButtonIn(Widget& parent, const std::string& text);
    void TickChildren(Widget& parent, Input& input);
    void RouteFocus(Input& input);
    void PressShortcuts(Input& input, Widget* scope);
    std::vector<Widget*> FocusOrderIn(Widget* scope) const;
    // The focusable widgets under `root` that can be used now, in reading order.
    std::vector<Widget*> Usable(Widget& root) const;
    void DrawFocus(const Widget& widget, UiPainter& painter) const;
    PointerEvent MakeEvent(const Widget& receiver, glm::vec2 windowPoint) const;
    glm::vec4 WindowBounds(const Widget& widget) const;

    std::unique_ptr<FontLibrary> fonts_;
    IconAtlas icons_;
    std::vector<std::unique_ptr<Canvas>> canvases_;
    glm::vec2 screen_{1280, 720};
    float referenceHeight_ = 0;
    ScaleRule scaleRule_;
    float pixelDensity_ = 1;
    UiDrawList drawList_;
    UiContext context_;
    Handle<Widget> pressed_;
    Handle<Widget> selected_;
    Handle<Widget> focused_;
    Handle<Widget> focusScope_;
    Handle<Button> confirming_;  // pressed by confirm; clicked when confirm is let go
    bool showFocus_ = false;
    bool pressOnInterface_ = false;
    std::function<std::string()> clipboard_;
    WorldProjector projector_;
    double realTime_ = 0;
};

}  // namespace engine
