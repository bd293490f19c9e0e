/*
 * Projects world points through the main camera onto the canvas and keeps text labels over scene
 * objects. WorldStringCreator::Create instantiates a label under the WorldUi object and sets its
 * target, text and offset; the label snaps into place in Start, then eases and fades in LateUpdate
 * until Hide shrinks and destroys it. Title and interface events switch one shared holder widget.
 * The read-outs at the end change only when their setters are called.
 */
#include "game/ui/world_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

// ---- screen placement ----

namespace {
ScreenSpaceHelper::PlayerLocator& Locator() {
    static ScreenSpaceHelper::PlayerLocator locator;
    return locator;
}

const engine::Object* Player(const engine::Scene& scene) {
    // A locator that returns null is taken at its word: the lookup by name runs only when no
    // locator is set.
    if (Locator()) return Locator()();
    return scene.FindObject("Player");
}
}  // namespace

void ScreenSpaceHelper::SetPlayerLocator(PlayerLocator locator) { Locator() = std::move(locator); }

// Every early return leaves the widget where it was, so a target that slips behind the camera
// freezes its label.
void ScreenSpaceHelper::SetPos(const engine::Object* target, engine::Widget& group, const glm::vec3& newOffset,
                               bool lerp) {
    if (!target) return;
    auto& scene = target->GetScene();
    const auto* camera = engine::Camera::Main(scene);
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!camera || !ui) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(target->GetTransform().Position() + newOffset);
    if (screen.z <= 0) return;  // behind the camera: a mirrored spot would be wrong
    const glm::vec2 goal = ui->ScreenToCanvas({screen.x, screen.y});
    if (!lerp) {
        group.SetCanvasPosition(goal);
        return;
    }
    const glm::vec2 now = group.CanvasPosition();
    // Each call covers half of the remaining gap, whatever the frame time: 80 units off becomes
    // 40, then 20, then 10.
    group.SetCanvasPosition(now + (goal - now) * 0.5f);
}

float ScreenSpaceHelper::AlphaAtDistance(float distance) {
    // A tenth less per unit past 14: 19 gives 1 - 0.1 * 5 = 0.5, and 30 gives -0.6, clamped to 0.
    return std::clamp(1.f - 0.1f * std::max(0.f, distance - 14.f), 0.f, 1.f);
}

void ScreenSpaceHelper::SetAlpha(engine::FadeGroup& canvasGroup, const engine::Object* target) {
    if (!target) return;
    const auto* player = Player(target->GetScene());
    if (!player) return;
    canvasGroup.alpha =
        AlphaAtDistance(glm::distance(target->GetTransform().Position(), player->GetTransform().Position()));
}

// ---- world-label root ----

void WorldUi::SetUp() {
    // The listeners capture nothing and look the holder up when the event fires, so one assigned
    // after SetUp is still found.
    titleListener_ = GameManager::Instance().onTitle.Connect([] { Hide(); });
    playListener_ = GameManager::Instance().onShowInterface.Connect([] { Show(); });
}

void WorldUi::Show() {
    if (auto* h = Holder()) h->SetActive(true);
}

void WorldUi::Hide() {
    if (auto* h = Holder()) h->SetActive(false);
}

// ---- world labels ----

void WorldStringUi::SetText(const std::string& newText) {
    if (text) text->SetText(newText);
}

void WorldStringUi::Start() {
    if (!group) return;
    group->rect.scale = {0, 0};
    UiTween::Scale(*group, 1, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    // No easing here, or the label would slide in from the spot where it was built.
    ScreenSpaceHelper::SetPos(target.Get(), *group, worldOffset_, false);
}

void WorldStringUi::LateUpdate() {
    if (!group || !canvasGroup) return;
    ScreenSpaceHelper::SetPos(target.Get(), *group, worldOffset_, true);
    ScreenSpaceHelper::SetAlpha(*canvasGroup, target.Get());
}

void WorldStringUi::Hide() {
    if (hiding_) return;
    // A second call must not start another tween or queue another Destroy. The delay below equals
    // the tween's length, so the two change together.
    hiding_ = true;
    if (group) UiTween::Scale(*group, 0, 0.3f).SetEase(engine::Ease::InCubic).SetUpdate(true);
    GetScene().Destroy(GetObject(), 0.3);
}

engine::Object& WorldStringUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("WorldStringUi", parent);
    auto& fade = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("WorldStringUi");
    fade.SetAnchor({0, 0});
    fade.SetSize({220, 44});
    fade.blocksInput = false;
    auto& back = fade.Add<engine::Image>("Back");
    back.Stretch();
    back.color = {0.22f, 0.12f, 0.05f, 0.72f};
    back.cornerRadius = 22;
    auto& label = Text(fade, "Name", "", 24, kCream);
    label.Stretch(6);
    label.bold = true;
    label.autoSize = true;
    label.literal = true;  // names are typed by the player
    object.AddComponent<UiElement>(fade, "WorldStringUi");
    auto& world = object.AddComponent<WorldStringUi>();
    world.group = &fade;
    world.canvasGroup = &fade;
    world.text = &label;
    return object;
}

WorldStringUi* WorldStringCreator::Create(engine::Object& target, const std::string& newName,
                                         const glm::vec3& worldOffset) {
    auto& self = Instance();
    auto& scene = self.GetScene();
    if (!scene.Templates().Has(self.worldStringPrefab)) return nullptr;
    engine::Object* root = &WorldUi::Instance().GetObject();
    auto* label = scene.Instantiate(self.worldStringPrefab, root).GetComponent<WorldStringUi>();
    if (!label) return nullptr;
    label->SetTarget(&target);
    label->SetText(newName);
    label->SetWorldOffset(worldOffset);
    return label;
}

// ---- small read-outs ----

void IconNumberUi::Set(const std::string& sprite, std::int32_t number) {
    if (iconImage) iconImage->SetSprite(sprite);
    if (iconText) iconText->SetText(std::to_string(number));
}

std::string LocationIndicator::FormatDistance(double distance) {
    // nearbyint follows the current rounding mode, by default halves to even: 0.0625 becomes 62.5,
    // then 62, then 0.062.
    const double rounded = std::nearbyint(distance * 1000.0) / 1000.0;
    char buffer[64];
    // to_chars ignores the locale, so the separator is the point looked for below. A number too
    // long for the buffer gives an empty text, which skips the trimming.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // The point stops the trimming, so zeros of the whole part survive: 100.000 shrinks to "100."
    // and then "100".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

void LocationIndicator::SetPosition(const glm::vec3& fromPos, const glm::vec3& targetPos) {
    // The distance is measured from the camera; fromPos only steers the arrow.
    if (const auto* camera = engine::Camera::Main(GetScene()); camera && distanceText)
        distanceText->SetText(FormatDistance(glm::distance(camera->GetTransform().Position(), targetPos)));
    const glm::vec3 direction = targetPos - fromPos;
    // Heading 0 is straight ahead (-z) and grows turning right; widget angles grow counter-clockwise.
    const float heading = glm::degrees(std::atan2(direction.x, -direction.z));
    // A target due +x of fromPos has heading 90, so the arrow turns by -90, a quarter turn
    // clockwise. Height plays no part.
    if (rotateArrow) rotateArrow->rect.rotation = -heading;
}

}  // namespace quorrin
