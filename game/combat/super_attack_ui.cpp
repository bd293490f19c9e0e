/*
 * Draws the super attack's charge and turns a click or the bound key into a cast. Changes arrive
 * through SuperAttack's events, and RefreshUi then rereads the whole state, so a missed event is
 * made good by the next one. Casting goes the other way: the button calls SuperAttack::Cast, whose
 * events come back here and empty the ring. Show and Hide only fade the panel, so the fill and
 * readiness stay up to date while it is out of sight.
 */
#include "game/combat/super_attack_ui.h"

#include <cmath>

#include "game/core/controls.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/combat/super_attack.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

namespace {
constexpr float kSize = 150;
constexpr glm::vec4 kCharge{1.f, 0.8f, 0.3f, 1.f};
constexpr glm::vec4 kReady{0.55f, 0.95f, 1.f, 1.f};

// A corner radius of half the size makes the square a circle. The disc ignores the pointer, so
// those drawn over or around the button do not take its clicks.
engine::Image& Disc(engine::Widget& parent, const char* name, float size, glm::vec4 colour) {
    auto& disc = parent.Add<engine::Image>(name);
    disc.SetSize({size, size});
    disc.cornerRadius = size / 2;
    disc.color = colour;
    disc.raycastTarget = false;
    return disc;
}
}  // namespace

void SuperAttackUi::Start() {
    // Runs before the overlay's alpha is cleared and before the events are connected, so the panel
    // takes up whatever charge already exists when it is built.
    RefreshUi();
    if (group) group->alpha = 0;
    if (overlay) overlay->alpha = 0;
    onCharge_ = SuperAttack::OnCharge.Connect([this] { RefreshUi(); });
    onCast_ = SuperAttack::OnCast.Connect([this] { RefreshUi(); });
    if (cast) onClick_ = cast->onClick.Connect([] { SuperAttack::Cast(); });
}

void SuperAttackUi::OnDestroy() {
    onCharge_.Disconnect();
    onCast_.Disconnect();
    // Clears every listener on the button, not only the one connected in Start.
    if (cast) cast->onClick.Clear();
}

void SuperAttackUi::RefreshUi() {
    float ratio = SuperAttack::Ratio();
    // A flash for each whole charge gained: damage earned a step at a time (a tornado) creeps
    // the fill up without flashing every step.
    const auto whole = [](float r) { return std::floor(r * SuperAttack::RequiredCharge + 1e-4f); };
    // The fill still holds the previous ratio, so this compares old with new: 2.5 to 2.9 charges
    // gives no flash, 2.9 to 3.1 gives one, and a reset to 0 gives none. The small addition in
    // `whole` is for rounding, since 3/7 times 7 can land just under 3.
    if (fill && overlay && whole(ratio) > whole(fill->fillAmount)) {
        auto& flash = UiTween::Sequence();
        flash.Append(UiTween::Fade(*overlay, 0.5f, 0.1f));
        flash.Append(UiTween::Fade(*overlay, 0.f, 0.1f));
    }
    // Must come after the flash test, which relies on the old amount.
    if (fill) fill->fillAmount = ratio;
    bool ready = SuperAttack::IsReady();
    if (cast) cast->interactable = ready;
    if (readyGroup) readyGroup->SetActive(ready);
    if (readyParticles) readyParticles->SetActive(ready);
}

// The super attack's key and controller button (Space and the right shoulder, unless the player
// chose others) are the desktop's press of the button: only while the panel shows over a fight.
void SuperAttackUi::Update() {
    // Faded out (outside a fight, or fading) the panel is not there for the pointer: it takes no
    // click and lets a tap through to the world behind it.
    if (group) group->blocksInput = group->interactable = group->alpha >= 0.5f;
    auto& input = GetScene().GetInput();
    bool pressed = Controls::Down(input, Controls::Action::SuperAttack);
    // The key is held to the same conditions as a click: the button must be interactable, which
    // RefreshUi allows only at full charge, and the panel at least half faded in.
    if (!pressed || !cast || !cast->IsInteractable() || !group || group->alpha < 0.5f) return;
    if (CanvasMenuUi::AnyOpen()) return;
    // While a text field has the focus, the key belongs to the typing; a space in a name must not
    // cast.
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>(); ui && ui->TextInputFocused()) return;
    cast->Click();
}

void SuperAttackUi::FadeTo(float alpha) {
    // Without a current scene there is no panel to fade, and asking for one is avoided.
    if (!GameScene::HasCurrent()) return;
    for (auto* panel : GameScene::Current().FindComponents<SuperAttackUi>())
        if (panel->group) UiTween::Fade(*panel->group, alpha, kFadeTime);
}

void SuperAttackUi::Show() { FadeTo(1.f); }
void SuperAttackUi::Hide() { FadeTo(0.f); }

engine::Object& SuperAttackUi::Build(engine::Scene& scene) {
    using namespace UiStyle;
    engine::Widget& parent = UiElement::WidgetParentOf(scene, nullptr);
    auto& object = scene.CreateObject("SuperAttackUi");
    auto& panel = parent.Add<engine::FadeGroup>("SuperAttack");
    panel.SetAnchor({1, 0});
    panel.rect.pivot = {1, 0};
    panel.rect.anchoredPosition = {-40, 40};
    panel.SetSize({kSize, kSize + 36});
    object.AddComponent<UiElement>(panel);

    // Starts invisible; Show has to be called to bring it up.
    panel.alpha = 0;
    auto& glow = Disc(panel, "ReadyGlow", kSize + 26, {kReady.r, kReady.g, kReady.b, 0.45f});
    glow.SetAnchor({0.5f, 0});
    glow.rect.pivot = {0.5f, 0};
    glow.rect.anchoredPosition = {0, -13};
    auto& ring = Disc(panel, "Ring", kSize, kEdge);
    ring.SetAnchor({0.5f, 0});
    ring.rect.pivot = {0.5f, 0};
    auto& charge = Disc(ring, "Charge", kSize - 10, kCharge);
    // The charge disc fills radially and is 10 smaller than the ring, leaving a rim 5 wide. The
    // button on top is 34 smaller, so what shows of the charge is a band 12 wide.
    charge.fillMethod = engine::FillMethod::Radial;
    charge.fillAmount = 0;
    auto& button = ring.Add<engine::Button>("cast");
    button.SetSize({kSize - 34, kSize - 34});
    button.cornerRadius = (kSize - 34) / 2;
    button.color = kTerracotta;
    auto& star = Icon(button, "Icon", "star", kSize * 0.5f);
    star.color = kCream;
    star.raycastTarget = false;
    // Added after the button so that the white disc lies over it; RefreshUi fades this group to
    // 0.5 and back in 0.2 seconds altogether.
    auto& flash = ring.Add<engine::FadeGroup>("Flash");
    flash.Stretch();
    flash.alpha = 0;
    Disc(flash, "White", kSize, {1, 1, 1, 1});
    auto& caption = Text(panel, "Caption", "Super", 24, kInk);
    caption.bold = true;
    caption.SetAnchor({0.5f, 1});
    caption.rect.pivot = {0.5f, 1};
    caption.SetSize({kSize, 34});

    // These scene objects stand for the glow and sparkle widgets, so that RefreshUi can switch
    // each with a single SetActive; both start off, matching an empty charge.
    auto& ready = scene.CreateObject("ReadyGroup", &object);
    ready.AddComponent<UiElement>(glow);
    ready.SetActive(false);

    auto& sparkles = scene.CreateObject("ReadyParticles", &object);
    auto& orbit = ring.Add<engine::Widget>("Sparkles");
    orbit.SetSize({kSize + 40, kSize + 40});
    for (int i = 0; i < 6; ++i) {
        auto& holder = orbit.Add<engine::Widget>("Spoke");
        holder.Stretch();
        // Each spoke fills the orbit and is turned a further 60 degrees, so a star anchored at its
        // top edge lands on a circle: 0, 60, up to 300 degrees. Large and small stars alternate.
        holder.rect.rotation = 60.f * static_cast<float>(i);
        auto& spark = Icon(holder, "Spark", "star", i % 2 ? 18.f : 26.f);
        spark.color = i % 2 ? kCream : kReady;
        spark.raycastTarget = false;
        spark.SetAnchor({0.5f, 1});
    }
    sparkles.AddComponent<UiElement>(orbit);
    sparkles.AddComponent<RectSpinnerAlways>(orbit, 70.f);
    sparkles.SetActive(false);

    auto& ui = object.AddComponent<SuperAttackUi>();
    ui.fill = &charge;
    ui.group = &panel;
    ui.overlay = &flash;
    ui.cast = &button;
    ui.readyGroup = &ready;
    ui.readyParticles = &sparkles;
    return object;
}

}  // namespace quorrin
