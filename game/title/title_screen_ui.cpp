/*
 * Builds the title screen and runs the handover from it to the game. Build lays out the widgets
 * and gives them to the component as handles, Start fills the texts and connects the play button,
 * and a press goes through Play into PlayRoutine. That routine fades the screen, switches off the
 * title camera and raises the events that bring up the interface and the population, in timed
 * steps. Kill runs when the fade completes, so the screen is already on its way out while the
 * routine is still working.
 */
#include "game/title/title_screen_ui.h"

#include "engine/render/virtual_camera.h"
#include "game/core/app_version.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/title/title_scenery.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"

namespace quorrin {

void TitleScreenUi::Start() {
    if (versionText) versionText->SetText("Version " + AppVersion());
    if (messageText) {
        messageText->SetText(SaveManager::LoadProblem());
        messageText->SetActive(!SaveManager::LoadProblem().empty());
    }
    if (playButton) {
        playListener_ = playButton->onClick.Connect([this] { Play(); });
        UiTween::Scale(*playButton, 1.1f, 1).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(4);
    }
    // The bottom menu, the quest button, the gold display and the world labels hide at once.
    GameManager::Instance().onTitle.Raise();
}

void TitleScreenUi::Play() {
    // Nothing here clears inRoutine again, so one screen starts the run once, however often the
    // button is pressed during the fade.
    if (inRoutine) return;
    StartRoutine(PlayRoutine());
}

void TitleScreenUi::Kill() {
    // The object outlives the fade, so input is turned off first; otherwise an invisible screen
    // could still catch presses. The fade ends at 0.5 s and the delay of 2 keeps the object until
    // about 2.5 s, past PlayRoutine's last step at about 1.4 s.
    if (canvas) {
        canvas->interactable = false;
        canvas->blocksInput = false;
    }
    GetScene().Destroy(GetObject(), 2);
}

void TitleScreenUi::SetBlendTime(engine::Scene& scene, float seconds) {
    if (auto* brain = scene.FindComponent<engine::CameraBrain>()) brain->defaultBlendTime = seconds;
}

engine::Routine TitleScreenUi::PlayRoutine() {
    inRoutine = true;
    if (canvas) UiTween::Fade(*canvas, 0, 0.5f).OnComplete([this] { Kill(); });
    UiFactory::BlackScreen(1.5f);
    co_await engine::WaitForSeconds(0.7);

    auto& scene = GetScene();
    // With no blend time, turning off the title camera makes a cut instead of a glide. The second
    // wait lets that cut happen before the blend time of 2 returns for later camera changes.
    SetBlendTime(scene, 0);
    TitleCamera::Disable();
    GameManager::Instance().onShowInterface.Raise();
    co_await engine::WaitForSeconds(0.7);

    SetBlendTime(scene, 2);
    GameManager::Instance().onBeginPopulation.Raise();
    TitleScreenEnvironment::Hide();
    GameManager::Begin();
}

engine::Object& TitleScreenUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("TitleScreenUi", parent);
    auto& group = Group(UiElement::WidgetParentOf(scene, parent), "TitleScreenUi");
    group.focusScope = true;  // Enter or the south button plays

    auto& band = group.Add<engine::Image>("Band");
    band.SetAnchors({0, 0}, {1, 0});
    band.rect.pivot = {0.5f, 0};
    band.SetSize({0, 250});
    band.color = {0.20f, 0.10f, 0.04f, 0.45f};

    auto& shadow = Text(group, "LogoShadow", "Quorrin", 118, {0.30f, 0.12f, 0.04f, 0.85f});
    shadow.bold = true;
    shadow.SetAnchor({0.5f, 0.78f});
    shadow.SetSize({900, 150});
    shadow.rect.anchoredPosition = {5, -6};
    auto& logo = Text(group, "Logo", "Quorrin", 118, kSun);
    logo.bold = true;
    logo.SetAnchor({0.5f, 0.78f});
    logo.SetSize({900, 150});
    auto& taglineShadow = Text(group, "TaglineShadow", "Tales of the Desert Village", 30, {0.30f, 0.12f, 0.04f, 0.9f});
    taglineShadow.bold = true;
    taglineShadow.SetAnchor({0.5f, 0.78f});
    taglineShadow.SetSize({900, 44});
    taglineShadow.rect.anchoredPosition = {2, -94};
    auto& tagline = Text(group, "Tagline", "Tales of the Desert Village", 30, kCream);
    tagline.bold = true;
    tagline.SetAnchor({0.5f, 0.78f});
    tagline.SetSize({900, 44});
    tagline.rect.anchoredPosition = {0, -92};

    auto& play = Button(group, "Play", "Play", {320, 104});
    play.SetAnchor({0.5f, 0});
    play.rect.anchoredPosition = {0, 130};
    play.Caption().fontSize = 50;

    auto& message = Text(group, "Message", "", 22, kCream);
    message.SetAnchor({0.5f, 0});
    message.SetSize({900, 60});
    message.rect.anchoredPosition = {0, 222};

    auto& version = Text(group, "Version", "", 20, kCream, engine::HorizontalAlign::Right);
    // Anchor and pivot share the bottom right corner, so the box keeps its margins of 20 and 14
    // whatever its size.
    version.SetAnchor({1, 0});
    version.rect.pivot = {1, 0};
    version.SetSize({360, 34});
    version.rect.anchoredPosition = {-20, 14};

    object.AddComponent<UiElement>(group, "TitleScreenUi");
    auto& title = object.AddComponent<TitleScreenUi>();
    title.canvas = &group;
    title.playButton = &play;
    title.versionText = &version;
    title.messageText = &message;
    return object;
}

}  // namespace quorrin
