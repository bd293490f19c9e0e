#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/widget.h"

namespace engine {
class UiSystem;
}

namespace quorrin {

// Ties a widget subtree to a scene object: the subtree shows while the object is active and
// goes away with it. A screen's own class name rides along so automation can list what is up.
class UiElement : public engine::Component {
public:
    UiElement(engine::Widget& root, std::string screenName = {});

    engine::Widget* Root() const { return root_.Get(); }
    const std::string& ScreenName() const { return screenName_; }
    // Queued for destruction through DestroyScreen, or fading out after its close: no longer
    // counts as a live screen, so the same screen may open again while the old one fades.
    bool IsClosed() const { return closed_; }
    // The screen on this object is closing (its fade and removal follow).
    static void MarkClosing(engine::Object& object);

    // A named widget of the subtree; throws when the template lacks it (an authoring fault).
    template <class T = engine::Widget>
    T& Get(const std::string& name) const {
        auto* found = Root() ? Root()->template FindDescendant<T>(name) : nullptr;
        if (!found) MissingWidget(name);
        return *found;
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The widget that a child object's widgets go under: the nearest UiElement's root up the
    // object chain, else the interface's root canvas.
    static engine::Widget& WidgetParentOf(engine::Scene& scene, engine::Object* parent);
    // Removes a screen now: its widgets vanish at once, its object at the end of the frame.
    static void DestroyScreen(engine::Object& object);

private:
    [[noreturn]] void MissingWidget(const std::string& name) const;
    engine::Handle<engine::Widget> root_;
    std::string screenName_;
    bool closed_ = false;
};

// The scene's interface system, added on first use.
engine::UiSystem& UiOf(engine::Scene& scene);

// Is a screen of this class up? Screens closed through DestroyScreen no longer count.
template <class T>
bool ScreenExists(const engine::Scene& scene) {
    for (T* screen : scene.FindComponents<T>()) {
        const auto* element = screen->GetObject().template GetComponent<UiElement>();
        if (!screen->GetObject().IsDestroying() && !(element && element->IsClosed())) return true;
    }
    return false;
}

}  // namespace quorrin

namespace quorrin {
// A one-off interface sound, when the scene has sound at all.
void PlayUiSound(engine::Scene& scene, const std::string& clip, float volume);
}  // namespace quorrin
