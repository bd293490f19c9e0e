/*
 * Runs one modal window over the process-wide popup queue, whose front entry is normally the one
 * on screen. Closing removes that entry and either refills the same window with the next or starts
 * the fade-out. Three flags carry the state: whether the group is registered with the menu,
 * whether the window is closing, and whether it holds game time. A popup raised during the
 * fade-out cancels the pending destruction and reuses the window. Motion runs on real time because
 * a popup may stop game time.
 */
#include "game/ui/popup_info_ui.h"

#include <cmath>

#include "game/core/time_manager.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"

namespace quorrin {

void PopupInfoUi::TearDown() {
    closeListener_.Disconnect();
    // Shut as the world comes down, the time manager and the menu registry may be gone already.
    if (holdsTime_ && TimeManager::Find()) TimeManager::Continue(GetObject());
    if (registered_ && uiGroup && CanvasMenuUi::Find()) CanvasMenuUi::Hide(*uiGroup, 0);
}

void PopupInfoUi::ShowIfAvailable(const PopupData& data) {
    UiFactory::Popup();
    auto& window = Instance();
    // Must be read before AddPopup, after which the queue is never empty. If an entry was waiting
    // and the window is up, the new one just stays queued until HandleClose reaches it.
    const bool waiting = PopupChain::GetLength() > 0;
    PopupChain::AddPopup(data);
    if (waiting && window.IsShowing()) return;
    // Entries left by a window that went away are shown now rather than never.
    window.ShowInstant(PopupChain::GetNext());
}

void PopupInfoUi::ShowItemPopup(const std::string& bodyText, const std::string& sprite) {
    UiFactory::Popup();
    auto& window = Instance();
    PlayUiSound(window.GetScene(), window.itemSound, EffectVolume);
    PopupData data("Found Something!", bodyText, "Collect", sprite, true, true, true);
    window.Spray();
    if (window.popupImage) {
        window.popupImage->rect.scale = {0, 0};
        UiTween::Scale(*window.popupImage, 1, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.14f).SetUpdate(true);
    }
    window.ShowInstant(data);
}

void PopupInfoUi::ShowInstant(const PopupData& data) {
    // HandleClose ignores a press while the queue is empty, so an entry shown directly, as by
    // ShowItemPopup, is put in the queue here to be closable.
    if (PopupChain::GetLength() == 0) PopupChain::AddPopup(data);
    if (popupImage) popupImage->SetSprite(data.sprite);
    if (bodyText) bodyText->SetText(data.bodyText);
    if (headingText) headingText->SetText(data.heading);
    if (buttonText) buttonText->SetText(data.buttonText);
    if (data.playSound) PlayUiSound(GetScene(), popupSound, EffectVolume);
    // Time is stopped at most once per window, however many entries ask for it, to match the
    // single Continue. The hold lasts until the window hides, through later entries that do not
    // ask for a pause.
    if (data.pauseTime && !holdsTime_) {
        TimeManager::Stop(GetObject());
        holdsTime_ = true;
    }
    Show();
}

void PopupInfoUi::Show() {
    if (closing_) {
        // A popup raised during the last fade-out takes the window back.
        StopRoutine(destroyRoutine_);
        closing_ = false;
    }
    // Runs for the first entry, and again after Hide has cleared the flag; moving on to the next
    // entry skips it.
    if (!registered_ && uiGroup) {
        CanvasMenuUi::SetVisibility(*uiGroup, true, 0.2f);
        registered_ = true;
    }
    // The stack gets the same handler as the button, so a close coming from there also steps
    // through the queue.
    WindowStack::Opened(GetObject(), [this] { HandleClose(); });
    if (panel) {
        // Stops a shrink left over from Hide, which would pull the panel back to nothing. Starting
        // from zero makes each entry pop in anew.
        UiTween::Kill(*panel);
        panel->rect.scale = {0, 0};
        UiTween::Scale(*panel, 1, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void PopupInfoUi::HandleClose() {
    // Ignores presses during the fade-out, and keeps RemoveOldest from erasing from an empty
    // vector. With A and B queued, the first press removes A and shows B; the second removes B and
    // hides the window.
    if (closing_ || PopupChain::GetLength() == 0) return;
    PopupChain::RemoveOldest();
    if (PopupChain::GetLength() > 0) {
        ShowInstant(PopupChain::GetNext());
        return;
    }
    Hide();
}

void PopupInfoUi::Hide() {
    closing_ = true;
    WindowStack::Closed(GetObject());
    if (registered_ && uiGroup) CanvasMenuUi::Hide(*uiGroup, 0.2f);
    // Cleared so that a Show during the fade-out registers the group again and TearDown does not
    // hide it a second time.
    registered_ = false;
    if (panel) {
        UiTween::Kill(*panel);
        UiTween::Scale(*panel, 0, 0.5f).SetEase(engine::Ease::InBack).SetUpdate(true);
    }
    // The id is kept so that Show can stop the routine if a new popup arrives in time.
    destroyRoutine_ = StartRoutine(DestroyLater());
    if (holdsTime_) {
        holdsTime_ = false;
        TimeManager::Continue(GetObject());
    }
}

engine::Routine PopupInfoUi::DestroyLater() {
    // As long as the panel's shrink in Hide. It counts real seconds because something else may
    // still be holding game time.
    co_await engine::WaitForRealSeconds(0.5);
    // A popup raised later in this frame gets a window of its own: the new window must not
    // take this one, gone at the end of the frame, for the scene's window and remove itself.
    StepDown();
    UiElement::DestroyScreen(GetObject());
}

void PopupInfoUi::Spray() {
    if (!sprayParticles) return;
    const auto& sparks = sprayParticles->Children();
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        auto& spark = *sparks[i];
        // Spreads the sparks evenly round a full turn. With the ten from Build they are 36 degrees
        // apart, and reach cycles through 1, 1.1 and 1.2: spark 0 flies to (450, 0), spark 1 to
        // about (400, 226).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks.size());
        // Out past the card's edges (600 x 470), where they can be seen.
        const float reach = 1.f + 0.1f * static_cast<float>(i % 3);
        const glm::vec2 out = glm::vec2(std::cos(angle) * 450.f, std::sin(angle) * 350.f) * reach;
        UiTween::Kill(spark);
        spark.rect.anchoredPosition = {0, 0};
        spark.rect.scale = {1.2f, 1.2f};
        UiTween::Move(spark, out, 0.7f).SetEase(engine::Ease::OutCubic).SetUpdate(true);
        UiTween::Scale(spark, 0, 0.7f).SetEase(engine::Ease::InQuad).SetUpdate(true);
    }
}

engine::Object& PopupInfoUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("PopupInfoUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "PopupInfoUi");

    // The stars burst out from behind the card, never over its words.
    auto& spray = group.Add<engine::Widget>("Spray");
    spray.SetSize({0, 0});
    for (int i = 0; i < 10; ++i) {
        auto& spark = Icon(spray, "Spark", "star", 34);
        spark.raycastTarget = false;
        // Invisible until Spray gives it a size; popups that do not call Spray show no stars.
        spark.rect.scale = {0, 0};
    }

    auto& box = Panel(group, "Panel", {600, 500});
    auto [band, heading] = HeadingBand(box, "Heading", "", 78, 36);
    heading.autoSize = true;
    auto& picture = Icon(box, "Picture", "", 128);
    picture.rect.anchoredPosition = {0, 95};

    auto& body = Text(box, "Body", "", 28);
    body.SetSize({520, 130});
    body.rect.anchoredPosition = {0, -60};
    body.autoSize = true;

    auto& button = Button(box, "Close", "", {240, 68});
    button.SetAnchor({0.5f, 0});
    button.rect.pivot = {0.5f, 0};
    button.rect.anchoredPosition = {0, 26};

    object.AddComponent<UiElement>(group, "PopupInfoUi");
    auto& popup = object.AddComponent<PopupInfoUi>();
    popup.uiGroup = &group;
    popup.panel = &box;
    popup.headingText = &heading;
    popup.bodyText = &body;
    popup.buttonText = &button.Caption();
    popup.popupImage = &picture;
    popup.closeButton = &button;
    popup.sprayParticles = &spray;
    // The callback refers to the component itself, so the connection is stored for TearDown to
    // cut.
    popup.closeListener_ = button.onClick.Connect([&popup] { popup.HandleClose(); });
    return object;
}

}  // namespace quorrin
