/*
 * Keeps a widget subtree in step with the scene object that carries it: enabling, disabling and
 * destroying the object are passed on to the root widget. The root is held through a handle and
 * tested before each use. Closing sets a flag on the element, which the screen lookups read to
 * leave it out.
 */
#include "game/ui/ui_element.h"

#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "game/effects/audio_creator.h"
#include "engine/ui/ui_system.h"

namespace quorrin {

UiElement::UiElement(engine::Widget& root, std::string screenName)
    : root_(&root), screenName_(std::move(screenName)) {}

void UiElement::OnEnable() {
    if (Root()) Root()->SetActive(true);
}

void UiElement::OnDisable() {
    if (Root()) Root()->SetActive(false);
}

void UiElement::OnDestroy() {
    if (Root()) Root()->Destroy();
}

void UiElement::MissingWidget(const std::string& name) const {
    throw std::runtime_error("interface template " + GetObject().Name() + ": no widget named " + name);
}

// The search starts at `parent` itself and passes over an element whose root is gone. A null
// parent leads straight to the root canvas.
engine::Widget& UiElement::WidgetParentOf(engine::Scene& scene, engine::Object* parent) {
    for (engine::Object* o = parent; o; o = o->Parent())
        if (auto* element = o->GetComponent<UiElement>(); element && element->Root()) return *element->Root();
    return UiOf(scene).Root();
}

void UiElement::MarkClosing(engine::Object& object) {
    if (auto* element = object.GetComponent<UiElement>()) element->closed_ = true;
}

void UiElement::DestroyScreen(engine::Object& object) {
    if (auto* element = object.GetComponent<UiElement>()) {
        // From here ScreenExists and IsScreenUp skip this screen, although its object stays until
        // the end of the frame.
        element->closed_ = true;
        if (element->Root()) element->Root()->Destroy();
    }
    object.GetScene().Destroy(object);
}

engine::UiSystem& UiOf(engine::Scene& scene) {
    if (auto* ui = scene.GetSystem<engine::UiSystem>()) return *ui;
    return scene.AddSystem<engine::UiSystem>();
}

void PlayUiSound(engine::Scene&, const std::string& clip, float volume) { AudioCreator::CreateTemporarySound(clip, volume); }

}  // namespace quorrin
