/*
 * Puts a joystick widget in the UI tree and a scene object beside it that holds its handle, shows
 * or hides it on GameManager's events, and destroys it on teardown.
 */
#include "game/combat/on_screen_stick.h"

#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_element.h"

namespace quorrin {

engine::Object& OnScreenStick::Build(engine::Scene& scene) {
    auto& stick = UiOf(scene).Root().Add<engine::Joystick>("Joystick");
    stick.SetAnchor({0, 0});
    stick.rect.pivot = {0, 0};
    stick.rect.anchoredPosition = {36, 36};
    stick.SetSize({210, 210});
    stick.baseColor = {1.f, 0.97f, 0.9f, 0.22f};
    stick.ringColor = {0.52f, 0.31f, 0.16f, 0.55f};
    stick.knobColor = {0.98f, 0.66f, 0.22f, 0.92f};
    auto& object = scene.CreateObject("OnScreenStick");
    object.AddComponent<OnScreenStick>().stick = &stick;
    return object;
}

void OnScreenStick::Show(bool visible) {
    // The handle is empty once the widget is gone, and the call then does nothing.
    if (auto* s = Instance().stick.Get()) s->SetActive(visible);
}

void OnScreenStick::SetUp() {
    titleListener_ = GameManager::Instance().onTitle.Connect([] { Show(false); });
    playListener_ = GameManager::Instance().onShowInterface.Connect([] { Show(true); });
}

void OnScreenStick::TearDown() {
    // The widget hangs under the UI root and not under this object, so it has to be destroyed
    // explicitly.
    if (stick) stick->Destroy();
}

}  // namespace quorrin
