#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/event.h"

namespace engine {

class FontLibrary;
class IconAtlas;
class Input;
class UiPainter;

// Placement of a widget inside its parent's rectangle, in interface units with y up (origin at
// the bottom-left of the screen), the way rectangle-transform designs lay screens out:
//   anchors pick a sub-rectangle of the parent (0..1 each way); sizeDelta is the widget's size
//   beyond the anchors' span (its plain size when both anchors coincide); anchoredPosition
//   moves the pivot from the anchors' reference point; rotation (degrees, counter-clockwise)
//   and scale turn and stretch about the pivot.
struct RectTransform {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    float rotation = 0;
    glm::vec2 scale{1.f, 1.f};
};

// Where a widget ended up: its rectangle in its own space (the pivot at the origin) and the
// transform from there to canvas units.
struct Placement {
    glm::mat3 toCanvas{1.f};
    glm::vec2 rectMin{0, 0}, rectMax{0, 0};
    glm::vec2 Size() const { return rectMax - rectMin; }
    glm::vec2 ToCanvas(glm::vec2 local) const;
    std::optional<glm::vec2> ToLocal(glm::vec2 canvasPoint) const;
};

struct PointerEvent {
    glm::vec2 screenPosition{0, 0};  // window pixels, y down
    glm::vec2 canvasPosition{0, 0};  // interface units, y up
    glm::vec2 localPosition{0, 0};   // in the receiving widget's rectangle space
    bool over = false;               // on release: the pointer is still over the receiver
};

// What widgets need from the interface while measuring and drawing.
struct UiContext {
    FontLibrary* fonts = nullptr;
    IconAtlas* icons = nullptr;
    float pixelsPerUnit = 1;
    double realTime = 0;
    // Reads the clipboard's text on paste (Ctrl+V); none: pasting does nothing.
    const std::function<std::string()>* clipboard = nullptr;
};

// A node of the interface tree. Widgets are plain objects owned by their parent (the roots by
// the UiSystem's canvases); hold a Handle<Widget> to refer to one from elsewhere.
class Widget : public Lifetime {
public:
    explicit Widget(std::string name = "Widget");
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    RectTransform rect;
    // Topmost-first hit tests consider only raycast targets (images and interactive widgets).
    bool raycastTarget = false;
    // Clip what the children draw (and where they can be pressed) to this rectangle.
    bool clipChildren = false;
    // Layout lists leave this widget where it is.
    bool ignoreLayout = false;
    // A window: while it is up (active, interactable, taking presses), keyboard and gamepad
    // focus, confirm and button shortcuts stay among its buttons.
    bool focusScope = false;
    // Shrinks (never grows) to stay `fitMargin` units inside its parent: a window that would
    // not fit a small or strongly scaled screen is drawn smaller rather than cut off.
    bool fitInParent = false;
    float fitMargin = 12;
    // A window that hides all of the world but a thin edge (the world is still, or nearly, behind
    // it): while it is drawn at full strength the world's last picture stands in for drawing the
    // world again.
    bool coversWorld = false;

    // Any widget can listen to presses; having a listener makes it take them.
    Event<const PointerEvent&> onPointerDown, onPointerDrag, onPointerUp;

    // ---- identity and hierarchy ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool ActiveInHierarchy() const;
    bool IsDestroying() const { return destroying_; }

    Widget* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }
    template <class T = Widget, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Widget, T>);
        return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Widget& AddChild(std::unique_ptr<Widget> child);
    // Moves this widget under `parent` (last child); keeps its screen placement if asked.
    void SetParent(Widget& parent, bool keepScreenPlacement = false);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    std::size_t SiblingIndex() const;
    // Gone from drawing and pointer routing at once; freed, and handles emptied, when the
    // UiSystem ends the frame (or PurgeDestroyed runs).
    void Destroy();
    void PurgeDestroyed();

    Widget* FindChild(const std::string& name) const;       // direct child
    Widget* FindDescendant(const std::string& name) const;  // any depth, self included
    template <class T>
    T* FindDescendant(const std::string& name) const { return dynamic_cast<T*>(FindDescendant(name)); }

    // ---- rectangle helpers ----
    void SetSize(glm::vec2 size);         // sizeDelta, the size when the anchors coincide
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchor(glm::vec2 anchor) { SetAnchors(anchor, anchor); }
    void Stretch(float inset = 0);        // fill the parent, `inset` units in from each edge
    // Changes the pivot without moving the rectangle on screen.
    void SetPivotKeepingPlace(glm::vec2 pivot);

    // Placement computed now from the parents' current rectangles.
    Placement ComputePlacement() const;
    glm::vec2 Size() const { return ComputePlacement().Size(); }
    // The pivot in canvas units; setting it moves anchoredPosition.
    glm::vec2 CanvasPosition() const;
    void SetCanvasPosition(glm::vec2 canvasPoint);
    // Axis-aligned bounds of the rectangle in canvas units.
    void CanvasBounds(glm::vec2& min, glm::vec2& max) const;

    // ---- interaction ----
    // Interactable (its own flag, if it has one) and every enclosing fading group allows it.
    bool InteractableInHierarchy() const;
    // Presses pass through a widget inside a fading group that does not block input.
    bool BlocksInputInHierarchy() const;
    // Product of the fading groups' alpha from here up.
    float AlphaInHierarchy() const;
    virtual bool HandlesPointer() const;
    virtual bool Selectable() const { return false; }
    // False once a selected widget let go of its selection by itself (an input field after
    // Enter): the next press selects it again.
    virtual bool HoldsSelection() const { return true; }
    virtual void PointerDown(const PointerEvent& e) { onPointerDown.Raise(e); }
    virtual void PointerDrag(const PointerEvent& e) { onPointerDrag.Raise(e); }
    virtual void PointerUp(const PointerEvent& e) { onPointerUp.Raise(e); }
    virtual void Selected() {}
    virtual void Deselected() {}
    // Does a press at `local` (rectangle space) land on this widget?
    virtual bool Hit(glm::vec2 local, const Placement& placement) const;

    // ---- frame hooks, driven by the UiSystem ----
    // After pointer routing, each frame, for active widgets (keyboard, joystick output).
    virtual void Tick(Input& input, const UiContext& context) {}
    // Before this widget is placed: lists that fit their content resize themselves.
    virtual void PrepareLayout(const UiContext& context) {}
    // Layout lists arrange their children before those are placed.
    virtual void Arrange(const UiContext& context, const Placement& placement) {}
    // Size this widget wants in a layout (default: its size inside a parent of `parentSize`).
    virtual glm::vec2 PreferredSize(const UiContext& context, glm::vec2 parentSize) const;
    // Multiplies the alpha of the subtree (fading groups).
    virtual float AlphaFactor() const { return 1; }
    virtual void Draw(UiPainter& painter) const {}

    // Placement as of the last layout pass.
    const Placement& LastPlacement() const { return placement_; }

protected:
    // Rectangle of a parent-less widget: canvases cover the screen.
    virtual Placement RootPlacement() const;
    // Placement inside a parent whose rectangle is `parent`.
    Placement PlaceIn(const Placement& parent) const;

private:
    friend class UiSystem;
    std::string name_;
    bool active_ = true;
    bool destroying_ = false;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    Placement placement_;
};

// Fades a subtree and decides whether its widgets can be used and pressed.
class FadeGroup : public Widget {
public:
    explicit FadeGroup(std::string name = "FadeGroup") : Widget(std::move(name)) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    float AlphaFactor() const override;
};

// A root of the interface: covers the screen; higher sort orders draw and take presses above.
class Canvas : public Widget {
public:
    Canvas(std::string name, int sortOrder) : Widget(std::move(name)), sortOrder_(sortOrder) {}
    int SortOrder() const { return sortOrder_; }
    glm::vec2 CanvasSize() const { return size_; }

protected:
    Placement RootPlacement() const override;

private:
    friend class UiSystem;
    int sortOrder_;
    glm::vec2 size_{1280, 720};
};

}  // namespace engine
