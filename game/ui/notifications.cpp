/*
 * Shows short-lived notices and attention markers, all animated through tweens. Pickup cards enter
 * through the holder, which sends old cards away, instantiates a new one and fills it in; from
 * then on the card times its own exit and removal. The temporary text likewise plays one sequence
 * and destroys its object. Badges and world markers have no lifetime of their own: they loop until
 * another call changes them. The Build functions make the widgets and fill the handles that the
 * other methods test before use.
 */
#include "game/ui/notifications.h"

#include "engine/tween/sequence.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

// ---- item cards ----

void ItemNotificationHolderUi::Card(const std::string& sprite, const std::string& text) {
    auto& self = Instance();
    auto& scene = self.GetScene();
    // Without a registered template nothing is shown, and the cards already up are left alone.
    if (!scene.Templates().Has(self.notificationPrefab)) return;
    engine::Object& parent = self.holder ? *self.holder : self.GetObject();
    std::vector<ItemNotificationUi*> staying;
    // Cards on their way out hold no place, so they are not counted; counting them would send away
    // more cards than needed.
    for (auto* child : parent.Children())
        if (auto* shown = child->GetComponent<ItemNotificationUi>(); shown && !shown->IsLeaving() && !child->IsDestroying())
            staying.push_back(shown);
    // Leaves room for the card made below: with 5 staying, only the first goes, and with 7 the
    // first three go, so 4 remain. It counts on children being listed oldest first. Adding to i,
    // rather than subtracting MaxCards from the unsigned size, avoids wrapping round when there
    // are fewer than 5.
    for (std::size_t i = 0; i + MaxCards <= staying.size(); ++i) staying[i]->LeaveNow();
    auto& card = scene.Instantiate(self.notificationPrefab, &parent);
    if (auto* notification = card.GetComponent<ItemNotificationUi>()) notification->Set(sprite, text);
}

void ItemNotificationUi::Set(const std::string& newSprite, const std::string& newName) {
    if (icon) icon->SetSprite(newSprite);
    if (itemName) itemName->SetText(newName);
}

void ItemNotificationUi::Start() {
    if (group) {
        group->rect.scale = {0, 0};
        UiTween::Scale(*group, 1, 0.5f).SetEase(engine::Ease::OutBack);
    }
    // Two timers run side by side. The routine begins the exit after 3.2 seconds and its 0.7
    // second fade is over by about 3.9, before the object is destroyed at 4.4.
    StartRoutine(Leave());
    GetScene().Destroy(GetObject(), 4.4);
}

engine::Routine ItemNotificationUi::Leave() {
    co_await engine::WaitForSeconds(3.2);
    GiveUpSlot(2.f, 0.7f);
}

void ItemNotificationUi::LeaveNow() {
    if (leaving_) return;
    // Stops the waiting Leave routine, which could otherwise start a second, slower exit over this
    // one. The fade of 0.25 seconds then fits inside the 0.3 left before removal.
    StopAllRoutines();
    GiveUpSlot(0.25f, 0.25f);
    GetScene().Destroy(GetObject(), 0.3);
}

// The card gives up its place in the stack, so the ones below glide up as it fades.
void ItemNotificationUi::GiveUpSlot(float duration, float fade) {
    // Set before any tween starts, so Card stops counting this card and LeaveNow does nothing if
    // called later.
    leaving_ = true;
    if (slot) {
        auto* s = slot.Get();
        engine::Tweens::Kill(GetScene(), *s);
        // Only the slot's height is tweened, from whatever it is now down to 0; a card from Build
        // starts at 62. The card inside keeps its own height and fades separately.
        engine::Tweens::To<float>(GetScene(), *s, [s] { return s->rect.sizeDelta.y; },
                                  [s](const float& v) { s->rect.sizeDelta.y = v; }, 0.f, duration);
    }
    if (group) {
        UiTween::Kill(*group, true);  // a card still popping in finishes first
        UiTween::Fade(*group, 0, fade);
    }
}

engine::Object& ItemNotificationUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("ItemNotificationUi", parent);
    auto& slotWidget = UiElement::WidgetParentOf(scene, parent).Add<engine::Widget>("ItemNotificationUi");
    slotWidget.SetSize({330, 62});
    auto& fade = slotWidget.Add<engine::FadeGroup>("Card");
    // Anchored along the slot's top edge, the card takes its width from the slot but keeps a fixed
    // height of 56. A shrinking slot therefore does not squash it, and a full slot of 62 leaves a
    // gap of 6 below it.
    fade.SetAnchors({0, 1}, {1, 1});
    fade.rect.pivot = {0.5f, 1};
    fade.SetSize({0, 56});
    fade.blocksInput = false;
    auto& back = fade.Add<engine::Image>("Back");
    back.Stretch();
    back.color = {kSand.r, kSand.g, kSand.b, 0.94f};
    back.cornerRadius = 24;
    auto& picture = Icon(fade, "Icon", "", 46);
    picture.SetAnchor({0, 0.5f});
    picture.rect.anchoredPosition = {36, 0};
    auto& label = Text(fade, "ItemName", "", 24, kInk, engine::HorizontalAlign::Left);
    label.bold = true;
    label.SetAnchors({0, 0}, {1, 1});
    // The label is 80 narrower than the card and shifted right by 32 to clear the icon. With a
    // centred pivot on a card 330 wide, it runs from 72 to 322, while the icon ends at 59.
    label.SetSize({-80, 0});
    label.rect.anchoredPosition = {32, 0};
    // A long notice ("The Great Pyramid solved: +40 gold") takes two lines rather than shrinking
    // past reading.
    label.autoSize = true;
    label.autoSizeMin = 17;
    label.wordWrap = true;

    object.AddComponent<UiElement>(slotWidget, "ItemNotificationUi");
    auto& card = object.AddComponent<ItemNotificationUi>();
    card.slot = &slotWidget;
    card.group = &fade;
    card.icon = &picture;
    card.itemName = &label;
    return object;
}

// ---- temporary text ----

void TemporaryTextUi::Set(const std::string& text, float duration) {
    if (textObject) textObject->SetText(text);
    if (fadeGroup) {
        fadeGroup->alpha = 0;
        // The duration is split into four: fade in, hold, fade out, and a last quarter in which
        // nothing is seen. With 4 seconds the text is full from 1 to 2, gone by 3, and the object
        // is destroyed at 4.
        const float quarter = duration / 4;
        UiTween::Sequence()
            .Append(UiTween::Fade(*fadeGroup, 1, quarter).SetEase(engine::Ease::Linear))
            .AppendInterval(quarter)
            .Append(UiTween::Fade(*fadeGroup, 0, quarter).SetEase(engine::Ease::Linear));
    }
    GetScene().Destroy(GetObject(), duration);
}

engine::Object& TemporaryTextUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TemporaryTextUi", parent);
    auto& fade = UiElement::WidgetParentOf(scene, parent).Add<engine::FadeGroup>("TemporaryTextUi");
    // At the top edge, clear of the player and the health over their head (the camera frames
    // the player above the screen's middle), and narrow enough to pass the gold display.
    fade.SetAnchor({0.5f, 1});
    fade.rect.pivot = {0.5f, 1};
    fade.rect.anchoredPosition = {0, -12};
    fade.SetSize({520, 80});
    fade.alpha = 0;
    fade.blocksInput = false;
    auto& back = fade.Add<engine::Image>("Back");
    back.Stretch();
    back.color = {0.22f, 0.12f, 0.05f, 0.78f};
    back.cornerRadius = 40;
    auto& label = Text(fade, "Text", "", 32, kCream);
    label.Stretch(14);
    label.bold = true;
    label.autoSize = true;
    object.AddComponent<UiElement>(fade, "TemporaryTextUi");
    auto& message = object.AddComponent<TemporaryTextUi>();
    message.textObject = &label;
    message.fadeGroup = &fade;
    return object;
}

// ---- badges and markers ----

void MiniNotificationUi::StartBouncing(engine::Widget& rt) {
    // The wiggle below loops without end, so a repeated call has to stop the earlier one first or
    // both would turn the badge.
    UiTween::Kill(rt);
    // A wiggle cut short leaves its turn behind; the new one starts upright.
    rt.rect.rotation = 0;
    rt.rect.scale = {0, 0};
    UiTween::Scale(rt, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    auto& wiggle = UiTween::Sequence();
    for (float turn : {20.f, -20.f, -12.f, -12.f})
        wiggle.Append(UiTween::Rotate(rt, turn, 0.1f).SetRelative().SetLoops(2, engine::LoopType::Yoyo));
    // The pause belongs to the loop: 4 x 2 x 0.1 = 0.8 seconds of wiggling, then 3 of rest,
    // repeated every 3.8 seconds. Each turn comes back to its start, so no rotation builds up over
    // the loops.
    wiggle.AppendInterval(3).SetLoops(-1).SetUpdate(true);
}

void MiniNotificationUi::Hide(engine::Widget& target) {
    UiTween::Scale(target, 0, 0.5f).SetEase(engine::Ease::InBack).SetUpdate(true);
}

namespace {
void Pulse(engine::Widget& rect) {
    // Swings between the scale the widget has at the start and 1.2, without end. Anything else
    // that scales the widget must kill this tween first.
    UiTween::Scale(rect, 1.2f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
}
}  // namespace

void WorldNotificationUi::Start() {
    if (rect_) Pulse(*rect_);
}

void WorldNotificationUi::Show() {
    if (!rect_) return;
    UiTween::Kill(*rect_);
    // The callback captures a copy of the handle instead of this, and tests it, so the pulse
    // starts only if the widget still exists when the growth ends. By then the scale is 1, which
    // becomes the low end of the pulse.
    engine::Handle<engine::Widget> rect = rect_;
    UiTween::Scale(*rect_, 1, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([rect] {
        if (rect) Pulse(*rect.Get());
    });
}

void WorldNotificationUi::Hide() {
    if (!rect_) return;
    // Ends the endless pulse, which would otherwise keep setting the scale while this tween
    // shrinks it.
    UiTween::Kill(*rect_);
    UiTween::Scale(*rect_, 0, 0.8f).SetEase(engine::Ease::InBack).SetUpdate(true);
}

}  // namespace quorrin
