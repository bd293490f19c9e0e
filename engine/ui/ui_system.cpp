/*
 * Owns the canvases and runs their widget trees through layout, input and drawing. Route lays the
 * trees out, sends the pointer to the widget under it, moves the keyboard and gamepad focus, and
 * then ticks the widgets. BuildDrawList lays them out again and paints from the back canvas to the
 * front, while hit tests walk the same trees in reverse, so what is drawn last is hit first. The
 * pressed, focused, confirming and selected widgets are kept as handles between frames and tested
 * for null at each use. Placements and the shared context are only as fresh as the last
 * UpdateLayout, so code that hit-tests outside the frame calls it first.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/input_field.h"
#include "engine/ui/painter.h"

namespace engine {

namespace {
// Gives an empty string when SDL's video part is not running or there is no text. SDL hands over a
// buffer that the caller must release with SDL_free, hence the copy before it is freed.
std::string SdlClipboard() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}
}  // namespace

// The root canvas comes first, so other canvases with sort order 0 lie above it. The clipboard
// reader starts out as SDL's.
UiSystem::UiSystem() : fonts_(std::make_unique<FontLibrary>()), clipboard_(SdlClipboard) {
    canvases_.push_back(std::make_unique<Canvas>("Root", 0));
}

UiSystem::~UiSystem() = default;

// Each canvas is allocated on its own, so the returned reference stays valid as the list grows.
// Names are not checked for duplicates; FindCanvas returns the canvas created first.
Canvas& UiSystem::CreateCanvas(std::string name, int sortOrder) {
    canvases_.push_back(std::make_unique<Canvas>(std::move(name), sortOrder));
    return *canvases_.back();
}

Canvas* UiSystem::FindCanvas(const std::string& name) const {
    for (const auto& c : canvases_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

// A scale rule wins once the screen size is known; otherwise the height decides: a screen of 2160
// with a reference height of 1080 gives 2. The fallback is 1 rather than 0 because the conversions
// divide by this, so a rule must not return 0 either.
float UiSystem::PixelsPerUnit() const {
    if (scaleRule_ && screen_.x > 0 && screen_.y > 0) return scaleRule_(screen_, pixelDensity_);
    if (referenceHeight_ <= 0 || screen_.y <= 0) return 1;
    return screen_.y / referenceHeight_;
}

// Window y runs down from the top and canvas y up from the bottom, so the axis flips as well as
// scales. On a screen 2160 high at 2 pixels per unit, (100, 160) becomes (50, 1000), and
// CanvasToScreen takes it back.
glm::vec2 UiSystem::ScreenToCanvas(glm::vec2 p) const {
    float ppu = PixelsPerUnit();
    return {p.x / ppu, (screen_.y - p.y) / ppu};
}

glm::vec2 UiSystem::CanvasToScreen(glm::vec2 c) const {
    float ppu = PixelsPerUnit();
    return {c.x * ppu, screen_.y - c.y * ppu};
}

// Refreshes the one shared context in place. Layout, painting and ticks read `context_` directly,
// so they depend on this having run earlier in the frame.
const UiContext& UiSystem::Context() {
    context_.fonts = fonts_.get();
    context_.icons = &icons_;
    context_.pixelsPerUnit = PixelsPerUnit();
    context_.realTime = realTime_;
    context_.clipboard = &clipboard_;
    return context_;
}

// Back to front. The stable sort keeps canvases of equal order in the order they were created, so
// they do not swap places between frames.
std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> sorted;
    for (const auto& c : canvases_) sorted.push_back(c.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return sorted;
}

// ---- frame ----

void UiSystem::BeginFrame(Scene& scene) { Route(scene.GetInput(), scene.Time().real.time); }

// Until this point a destroyed widget stays in its parent's list, and the tree walks step over it
// by its flag.
void UiSystem::EndFrame(Scene&) {
    for (auto& c : canvases_) c->PurgeDestroyed();
}

// Forgets the interaction in progress without sending PointerUp to the pressed or confirming
// widget, so no click comes of it.
void UiSystem::Clearing(Scene&) {
    pressed_.Reset();
    focused_.Reset();
    focusScope_.Reset();
    confirming_.Reset();
    pressOnInterface_ = false;
    ClearSelection();
}

void UiSystem::UpdateLayout() {
    // Called for its effect: it refreshes `context_`, which LayoutChildren passes on to the
    // widgets.
    const UiContext& context = Context();
    (void)context;
    for (auto& canvas : canvases_) {
        canvas->size_ = CanvasSize();
        canvas->placement_ = canvas->RootPlacement();
        LayoutChildren(*canvas, canvas->placement_);
    }
}

// Works from the top down, since a child is placed inside its parent's finished placement.
// PrepareLayout comes before PlaceIn so that a size it works out can count, and Arrange runs
// before the recursion so that it can still affect the children. Neither may add or remove
// siblings, because this loop is iterating over them. Inactive subtrees are skipped and keep their
// old placement.
void UiSystem::LayoutChildren(Widget& parent, const Placement& placement) {
    for (const auto& child : parent.children_) {
        if (!child->active_ || child->destroying_) continue;
        child->PrepareLayout(context_);
        child->placement_ = child->PlaceIn(placement);
        child->Arrange(context_, child->placement_);
        LayoutChildren(*child, child->placement_);
    }
}

// ---- drawing ----

glm::vec4 UiSystem::WindowBounds(const Widget& w) const {
    // The result holds left, top, right and bottom in window pixels. All four corners are
    // converted because a turned widget's extremes can be at any of them, and because the y flip
    // swaps which corner is the top.
    const Placement& p = w.placement_;
    glm::vec2 corners[4] = {p.rectMin, {p.rectMax.x, p.rectMin.y}, p.rectMax, {p.rectMin.x, p.rectMax.y}};
    glm::vec2 first = CanvasToScreen(p.ToCanvas(corners[0]));
    glm::vec4 b{first, first};
    for (auto& corner : corners) {
        glm::vec2 q = CanvasToScreen(p.ToCanvas(corner));
        b = {std::min(b.x, q.x), std::min(b.y, q.y), std::max(b.z, q.x), std::max(b.w, q.y)};
    }
    return b;
}

// Lays out again because ticks and game code may have changed widgets since Route. The returned
// list is a member that the next call overwrites.
const UiDrawList& UiSystem::BuildDrawList() {
    UpdateLayout();
    icons_.Image();  // icons registered since the last picture are painted now, all at once
    drawList_.Clear();
    drawList_.screenSize = screen_;
    UiPainter painter(drawList_, context_, CanvasSize().y);
    for (Canvas* canvas : SortedCanvases())
        if (canvas->active_) DrawChildren(*canvas, painter, 1.f, std::nullopt);
    return drawList_;
}

// A parent is painted before its children and a sibling before the next, so later ones cover
// earlier ones. Alpha multiplies on the way down: a child at 0.5 inside a group at 0.5 is drawn at
// 0.25, and a subtree that is practically transparent is skipped whole.
void UiSystem::DrawChildren(const Widget& parent, UiPainter& painter, float alpha, const std::optional<glm::vec4>& clip) {
    for (const auto& child : parent.children_) {
        if (!child->active_ || child->destroying_) continue;
        float a = alpha * child->AlphaFactor();
        if (a <= 0.001f) continue;
        painter.Enter(child->placement_, a, clip);
        // Only a nearly opaque cover counts, so the world is not reported as covered while the
        // widget is still fading in.
        if (child->coversWorld && a >= 0.999f) drawList_.worldCovered = true;
        // Drawn before the widget itself, so that the widget covers the middle of the halo and
        // only the rim shows.
        if (showFocus_ && child.get() == focused_.Get()) DrawFocus(*child, painter);
        child->Draw(painter);
        // The widget's own bounds clip only its children; the widget itself was drawn with the
        // clip it inherited. Nested clips intersect: 0 to 100 inside 50 to 200 leaves 50 to 100.
        std::optional<glm::vec4> inner = clip;
        if (child->clipChildren) {
            glm::vec4 b = WindowBounds(*child);
            if (clip) b = {std::max(b.x, clip->x), std::max(b.y, clip->y), std::min(b.z, clip->z), std::min(b.w, clip->w)};
            inner = b;
        }
        DrawChildren(*child, painter, a, inner);
    }
}

// ---- hit testing ----

Widget* UiSystem::TopmostAt(glm::vec2 windowPixels) {
    // Tests against the placements of the last layout, and walks the canvases from front to back.
    glm::vec2 canvasPoint = ScreenToCanvas(windowPixels);
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if ((*it)->active_)
            if (Widget* hit = HitChildren(**it, canvasPoint, windowPixels)) return hit;
    return nullptr;
}

// The reverse of the drawing order: last sibling first, and children before their parent. Alpha
// plays no part, so a faded widget still takes the pointer unless a FadeGroup that does not block
// input removes its whole subtree.
Widget* UiSystem::HitChildren(Widget& parent, glm::vec2 canvasPoint, glm::vec2 windowPoint) {
    for (auto it = parent.children_.rbegin(); it != parent.children_.rend(); ++it) {
        Widget& child = **it;
        if (!child.active_ || child.destroying_) continue;
        if (auto* group = dynamic_cast<FadeGroup*>(&child); group && !group->blocksInput) continue;
        // Empty when the point has no position in this widget's space; the widget itself is then
        // not hit, but its children are still tried.
        auto local = child.placement_.ToLocal(canvasPoint);
        if (child.clipChildren) {
            glm::vec4 b = WindowBounds(child);
            bool inside = windowPoint.x >= b.x && windowPoint.x <= b.z && windowPoint.y >= b.y && windowPoint.y <= b.w;
            // Outside the clip the children are hidden and cannot be hit, but the widget itself,
            // which is not clipped by its own bounds, still can.
            if (!inside) {
                if (child.raycastTarget && local && child.Hit(*local, child.placement_)) return &child;
                continue;
            }
        }
        if (Widget* hit = HitChildren(child, canvasPoint, windowPoint)) return hit;
        if (child.raycastTarget && local && child.Hit(*local, child.placement_)) return &child;
    }
    return nullptr;
}

// Climbs from what was hit to the nearest widget that takes pointer events, so pressing a label
// inside a button reaches the button.
Widget* UiSystem::HandlerOf(Widget* hit) const {
    for (Widget* w = hit; w; w = w->parent_)
        if (w->HandlesPointer()) return w;
    return nullptr;
}

// `over` keeps its default here; the release paths set it themselves.
PointerEvent UiSystem::MakeEvent(const Widget& receiver, glm::vec2 windowPoint) const {
    PointerEvent e;
    e.screenPosition = windowPoint;
    e.canvasPosition = ScreenToCanvas(windowPoint);
    e.localPosition = receiver.placement_.ToLocal(e.canvasPosition).value_or(glm::vec2(0));
    return e;
}

// ---- routing ----

void UiSystem::Route(Input& input, double realTime) {
    realTime_ = realTime;
    // Layout comes first, so that hit tests and the focus order see where widgets are in this
    // frame.
    UpdateLayout();
    const glm::vec2 pointer = input.PointerPosition();
    bool pressedThisFrame = false;
    if (input.PointerDown()) {
        pressedThisFrame = true;
        // The place where the press happened, which can differ from where the pointer is by now.
        const glm::vec2 pressedAt = input.PointerPressPosition();
        Widget* hit = TopmostAt(pressedAt);
        // True for a hit on any widget, even one with no handler, so pressing a plain panel does
        // not reach the world behind it.
        pressOnInterface_ = hit != nullptr;
        Widget* handler = HandlerOf(hit);
        pressed_ = Handle<Widget>(handler);
        if (hit) input.ClaimPointer();
        Widget* selectable = nullptr;
        for (Widget* w = hit; w; w = w->parent_)
            if (w->Selectable()) {
                selectable = w;
                break;
            }
        // A press away from every selectable widget selects nothing, which is how an input field
        // loses its selection.
        Select(selectable);
        if (handler) handler->PointerDown(MakeEvent(*handler, pressedAt));
    }
    // A press that began on the interface belongs to it until the release, even when the pointer
    // has been dragged off.
    if (pressOnInterface_ && (input.PointerHeld() || input.PointerUp())) input.ClaimPointer();
    // Drags go to the widget that took the press, wherever the pointer is now. The frame of the
    // press is left out, as it has already sent PointerDown.
    if (input.PointerHeld() && !pressedThisFrame)
        if (Widget* w = pressed_.Get()) w->PointerDrag(MakeEvent(*w, pointer));
    // Not an alternative to the press above: a press and a release in the same frame are both
    // handled, in that order.
    if (input.PointerUp()) {
        Widget* over = TopmostAt(pointer);
        // A release over the interface is not a tap in the world either.
        if (over) input.ClaimPointer();
        if (Widget* w = pressed_.Get()) {
            PointerEvent e = MakeEvent(*w, pointer);
            // Compares handlers, not the widgets hit, so pressing a button's label and letting go
            // over its icon still counts as being over the button.
            e.over = HandlerOf(over) == w;
            w->PointerUp(e);
        }
        pressed_.Reset();
        pressOnInterface_ = false;
    }
    RouteFocus(input);
    for (auto& canvas : canvases_)
        if (canvas->active_) TickChildren(*canvas, input);
}

// ---- focus ----

namespace {
// Checks the whole chain of parents, so a widget that is active itself but sits in a hidden or
// closing window is not up.
bool IsUp(const Widget& w) {
    for (const Widget* p = &w; p; p = p->Parent())
        if (!p->ActiveSelf() || p->IsDestroying()) return false;
    return w.InteractableInHierarchy() && w.BlocksInputInHierarchy();
}

// An inner scope is looked for before the outer one is considered, so a dialog nested in a window
// takes the focus from it. Later siblings go first, as in hit testing.
Widget* TopmostScope(Widget& parent) {
    for (auto it = parent.Children().rbegin(); it != parent.Children().rend(); ++it) {
        Widget& child = **it;
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        if (Widget* inner = TopmostScope(child)) return inner;
        if (child.focusScope && IsUp(child)) return &child;
    }
    return nullptr;
}

}  // namespace

Widget* UiSystem::FocusScope() const {
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if ((*it)->active_)
            if (Widget* scope = TopmostScope(**it)) return scope;
    return nullptr;
}

namespace {
// What the focus can rest on: a button, or a slider (the direction keys move its value).
bool Focusable(const Widget& w) {
    if (auto* b = dynamic_cast<const Button*>(&w)) return b->IsInteractable();
    if (auto* s = dynamic_cast<const Slider*>(&w)) return s->IsInteractable();
    return false;
}

// Goes on below a widget it has found, so a focusable widget inside another is listed too.
void CollectFocusable(Widget& parent, std::vector<Widget*>& out) {
    for (const auto& child : parent.Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (Focusable(*child)) out.push_back(child.get());
        CollectFocusable(*child, out);
    }
}
}  // namespace

std::vector<Widget*> UiSystem::Usable(Widget& root) const {
    struct Placed {
        Widget* widget;
        glm::vec2 centre;
    };
    const glm::vec2 canvas = CanvasSize();
    std::vector<Widget*> all;
    CollectFocusable(root, all);
    std::vector<Placed> placed;
    for (Widget* w : all) {
        // Collecting looked only at flags from the root downwards; IsUp also covers the parents
        // above it and whether input is blocked.
        if (!IsUp(*w) || w->AlphaInHierarchy() < 0.05f) continue;
        // Laid out at the start of this frame's routing.
        const Placement& p = w->placement_;
        glm::vec2 corners[4] = {p.rectMin, {p.rectMax.x, p.rectMin.y}, p.rectMax, {p.rectMin.x, p.rectMax.y}};
        // Bounds in canvas units over all the corners, so a turned widget is judged by its full
        // extent. Touching the canvas partly is enough to stay in the order.
        glm::vec2 lo = p.ToCanvas(corners[0]), hi = lo;
        for (const glm::vec2& corner : corners) {
            lo = glm::min(lo, p.ToCanvas(corner));
            hi = glm::max(hi, p.ToCanvas(corner));
        }
        // Slid off the screen (a hidden bar) is not there to be chosen.
        if (hi.x > 0 && hi.y > 0 && lo.x < canvas.x && lo.y < canvas.y) placed.push_back({w, (lo + hi) * 0.5f});
    }
    // Reading order; widgets within a few units of height share a row.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (std::abs(a.centre.y - b.centre.y) > 12.f) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    std::vector<Widget*> order;
    for (const Placed& p : placed) order.push_back(p.widget);
    return order;
}

std::vector<Widget*> UiSystem::FocusOrder() const { return FocusOrderIn(FocusScope()); }

// Without a scope, the frontmost canvas that has something usable supplies the whole order; focus
// does not run on into the canvases behind it.
std::vector<Widget*> UiSystem::FocusOrderIn(Widget* scope) const {
    if (scope) return Usable(*scope);
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if ((*it)->active_)
            if (auto order = Usable(**it); !order.empty()) return order;
    return {};
}

Widget* UiSystem::Focused() const { return focused_.Get(); }

// Sets the handle only, with no check and no event. A widget outside the current order loses the
// focus again the next time RouteFocus checks it.
void UiSystem::Focus(Widget* widget) { focused_ = Handle<Widget>(widget); }

void UiSystem::MoveFocus(int step) {
    std::vector<Widget*> order = FocusOrder();
    if (order.empty() || step == 0) return;
    auto at = std::find(order.begin(), order.end(), focused_.Get());
    int n = static_cast<int>(order.size());
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // `n`: with 5 widgets, from 0 with step -1, (-1 + 5) % 5 gives 4. With no focus in the order,
    // a forward step starts at the first and a backward step at the last.
    int next = at == order.end() ? (step > 0 ? 0 : n - 1) : ((static_cast<int>(at - order.begin()) + step) % n + n) % n;
    Focus(order[static_cast<std::size_t>(next)]);
}

void UiSystem::RouteFocus(Input& input) {
    // Set before the return for typing, so the halo follows the last device used even then. That
    // return also skips the shortcuts, so typing a letter cannot click a button.
    showFocus_ = input.LastDevice() == InputDevice::Keyboard || input.LastDevice() == InputDevice::Gamepad;
    // Typing owns Enter and Tab.
    if (TextInputFocused()) return;
    Widget* scope = FocusScope();
    // The order is only worked out when the focus may have to move: with no window up and
    // nothing focused (play with the pointer) there is nothing to check.
    if (scope != focusScope_.Get() || scope || focused_.Get()) {
        std::vector<Widget*> order = FocusOrderIn(scope);
        bool inOrder = std::find(order.begin(), order.end(), focused_.Get()) != order.end();
        if (scope != focusScope_.Get()) {
            // A window that comes up takes the focus to its first button; with none up, the
            // focus waits until the player moves it, so confirm is free for the world.
            focusScope_ = Handle<Widget>(scope);
            Focus(scope && !order.empty() ? order.front() : nullptr);
        } else if (!inOrder) {
            // The focused widget was hidden, disabled or removed, or nothing had the focus. An
            // open window passes it to its first usable widget; without one it is cleared.
            Focus(scope && !order.empty() ? order.front() : nullptr);
        }
    }

    // A focused slider takes left and right for its value; otherwise they move the focus too.
    auto* slider = dynamic_cast<Slider*>(focused_.Get());
    bool left = input.KeyDown(Key::Left) || input.PadDown(PadButton::DpadLeft);
    bool right = input.KeyDown(Key::Right) || input.PadDown(PadButton::DpadRight);
    if (slider && (left || right)) {
        // One for whole numbers, otherwise a tenth of the range: 0 to 50 moves by 5. SetValue
        // clamps at the ends.
        float stepSize = slider->WholeNumbers() ? 1.f : (slider->MaxValue() - slider->MinValue()) / 10.f;
        slider->SetValue(slider->Value() + (right ? stepSize : -stepSize));
    }
    // Only Tab and the pad move the focus; the keyboard's arrows act on a slider alone. Later
    // lines override earlier ones, so the focus moves at most once a frame.
    int step = 0;
    if (input.KeyDown(Key::Tab)) step = input.ShiftHeld() ? -1 : 1;
    if (input.PadDown(PadButton::DpadDown) || (!slider && input.PadDown(PadButton::DpadRight))) step = 1;
    if (input.PadDown(PadButton::DpadUp) || (!slider && input.PadDown(PadButton::DpadLeft))) step = -1;
    if (step != 0) MoveFocus(step);

    // Looked up after the move, so a confirm in the same frame presses the newly focused button.
    auto* focused = dynamic_cast<Button*>(focused_.Get());
    if (input.ConfirmDown() && !input.ConfirmClaimed() && focused) {
        // Claimed so that the same press is not also taken as a confirm elsewhere.
        input.ClaimConfirm();
        // Pressed now and clicked on letting go, the way a pointer presses it, so the button
        // shows the press and makes its sound.
        PointerEvent e = MakeEvent(*focused, ScreenCenter(*focused));
        focused->PointerDown(e);
        Select(focused);
        confirming_ = Handle<Button>(focused);
    }
    // Also lets go when neither button is held any more, so a release that was not seen as an
    // event does not leave the button pressed.
    if (Button* pressed = confirming_.Get(); pressed && (input.KeyUp(Key::Enter) || input.PadUp(PadButton::South) ||
                                                          (!input.KeyHeld(Key::Enter) && !input.PadHeld(PadButton::South)))) {
        PointerEvent e = MakeEvent(*pressed, ScreenCenter(*pressed));
        // Moving the focus away while holding confirm makes this false, the same as dragging the
        // pointer off before letting go.
        e.over = pressed == focused_.Get();
        // Cleared before PointerUp, so code run by the click finds no press still pending.
        confirming_.Reset();
        pressed->PointerUp(e);
    }
    PressShortcuts(input, scope);
}

// Shortcuts belong to the top window's buttons, or with none up to every visible button.
void UiSystem::PressShortcuts(Input& input, Widget* scope) {
    if (!input.AnyKeyDown() && !input.AnyPadDown()) return;
    std::vector<Widget*> candidates;
    if (scope) {
        candidates = Usable(*scope);
    } else {
        // Unlike the focus order, this gathers from every active canvas, back to front, so when
        // two buttons share a shortcut, the one on the rear canvas is found first.
        for (Canvas* canvas : SortedCanvases())
            if (canvas->active_)
                for (Widget* w : Usable(*canvas)) candidates.push_back(w);
    }
    for (Widget* w : candidates) {
        auto* b = dynamic_cast<Button*>(w);
        if (!b) continue;
        bool key = b->shortcutKey && input.KeyDown(*b->shortcutKey);
        bool pad = b->shortcutPad && input.PadDown(*b->shortcutPad);
        if (key || pad) {
            // The pad's confirm and cancel buttons can be shortcuts too; claiming them keeps one
            // press from doing two things.
            if (pad && *b->shortcutPad == PadButton::South) input.ClaimConfirm();
            if (pad && *b->shortcutPad == PadButton::East) input.ClaimCancel();
            b->Click();
            // One click per frame at most. Returning here also means the candidate pointers are
            // not used after the click's code has run.
            return;
        }
    }
}

void UiSystem::DrawFocus(const Widget& widget, UiPainter& painter) const {
    const Placement& p = widget.placement_;
    auto* image = dynamic_cast<const Image*>(&widget);
    // Follows an image's own corners; anything else gets half its height, which makes a pill
    // shape.
    float radius = image ? image->cornerRadius : p.Size().y / 2;
    // A soft breathing halo behind the focused button.
    float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(realTime_ * 4.0));
    glm::vec4 colour = focusColor;
    colour.a *= pulse;
    // The radius grows by the same 7 units as the rectangle, which keeps the rim equally wide
    // around the corners.
    painter.Rect(p.rectMin - glm::vec2(7), p.rectMax + glm::vec2(7), colour, radius + 7);
}

void UiSystem::TickChildren(Widget& parent, Input& input) {
    // Index loop: a tick may add widgets.
    for (std::size_t i = 0; i < parent.children_.size(); ++i) {
        // Refers to the widget, not to its slot in the list, so it stays valid when the list grows
        // during the tick. Widgets added to this parent are reached in the same pass.
        Widget& child = *parent.children_[i];
        if (!child.active_ || child.destroying_) continue;
        child.Tick(input, context_);
        TickChildren(child, input);
    }
}

// ---- selection ----

void UiSystem::Select(Widget* widget) {
    Widget* current = selected_.Get();
    if (current == widget) {
        // Selecting the same widget again wakes it only if it has let go of the selection in the
        // meantime.
        if (widget && !widget->HoldsSelection()) widget->Selected();
        return;
    }
    // Changed before the callbacks, so both of them already see the new selection.
    selected_ = Handle<Widget>(widget);
    if (current) current->Deselected();
    if (widget) widget->Selected();
}

// Being selected is not enough: the field must also report focus and be active with all its
// parents.
bool UiSystem::TextInputFocused() const {
    auto* field = dynamic_cast<InputField*>(selected_.Get());
    return field && field->IsFocused() && field->ActiveInHierarchy();
}

// ---- lookup ----

Widget* UiSystem::Find(const std::string& name) const {
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (Widget* w = (*it)->FindDescendant(name); w && w != *it && w->ActiveInHierarchy()) return w;
    return nullptr;
}

// Searches children before the button itself and later siblings first, so the match is the one
// nearest the front. The text must equal the name or caption exactly, and buttons that cannot be
// used are passed over.
Button* UiSystem::FindButtonIn(Widget& parent, const std::string& text) {
    for (auto it = parent.children_.rbegin(); it != parent.children_.rend(); ++it) {
        Widget& child = **it;
        if (!child.active_ || child.destroying_) continue;
        if (Button* inner = FindButtonIn(child, text)) return inner;
        if (auto* button = dynamic_cast<Button*>(&child))
            if (button->IsInteractable() && (button->Name() == text || button->CaptionText() == text)) return button;
    }
    return nullptr;
}

Button* UiSystem::FindButton(const std::string& text) {
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if ((*it)->active_)
            if (Button* b = FindButtonIn(**it, text)) return b;
    return nullptr;
}

glm::vec2 UiSystem::ScreenCenter(const Widget& widget) const {
    Placement p = widget.ComputePlacement();
    return CanvasToScreen(p.ToCanvas((p.rectMin + p.rectMax) * 0.5f));
}

std::optional<glm::vec2> UiSystem::HoldPoint(const Widget& widget) {
    // Looks for a window point where a press would reach this widget or something inside it,
    // trying the centre first and then a grid for widgets that are partly covered.
    UpdateLayout();
    const Placement p = widget.ComputePlacement();
    auto reaches = [&](glm::vec2 local) -> std::optional<glm::vec2> {
        glm::vec2 at = CanvasToScreen(p.ToCanvas(local));
        if (at.x < 0 || at.y < 0 || at.x > screen_.x || at.y > screen_.y) return std::nullopt;
        // A hit on a descendant counts, since the climb through the parents arrives at the widget.
        for (const Widget* w = TopmostAt(at); w; w = w->parent_)
            if (w == &widget) return at;
        return std::nullopt;
    };
    if (auto centre = reaches((p.rectMin + p.rectMax) * 0.5f)) return centre;
    constexpr int kGrid = 9;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            // Cell centres, so samples stay off the edges: the fractions run from 0.5 / 9 (about
            // 0.06) to 8.5 / 9 (about 0.94).
            glm::vec2 t{(x + 0.5f) / kGrid, (y + 0.5f) / kGrid};
            if (auto at = reaches(p.rectMin + (p.rectMax - p.rectMin) * t)) return at;
        }
    return std::nullopt;
}

// True means that a matching button was found, not that it was clicked. The press and release go
// through the input and are hit-tested like any others, so a widget covering the button's centre
// receives them instead.
bool UiSystem::QueueClick(const std::string& text, Input& input) {
    UpdateLayout();
    Button* button = FindButton(text);
    if (!button) return false;
    glm::vec2 at = ScreenCenter(*button);
    input.PointerPress(at);
    input.PointerRelease(at);
    return true;
}

// ---- world placement ----

std::optional<ScreenPoint> UiSystem::Project(const glm::vec3& world) const {
    if (!projector_) return std::nullopt;
    return projector_(world);
}

// Returns false and leaves the widget where it was when there is no projector or the point is not
// visible.
bool UiSystem::PlaceAtWorldPoint(Widget& widget, const glm::vec3& world, bool lerp) {
    auto point = Project(world);
    if (!point || !point->visible) return false;
    glm::vec2 target = ScreenToCanvas(point->position);
    glm::vec2 now = widget.CanvasPosition();
    // Covers half the remaining distance per call, whatever the frame time: from 0 towards 100 it
    // goes to 50, 75, then 87.5.
    widget.SetCanvasPosition(lerp ? now + (target - now) * 0.5f : target);
    return true;
}

}  // namespace engine
