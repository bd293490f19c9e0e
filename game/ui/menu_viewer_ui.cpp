/*
 * Runs the settings menu and the rows inside it. MenuViewerUi::Build creates the panel and puts
 * the menu, the music toggle, the volume sliders, the interface size, the graphics quality and the
 * web button as separate components on one object, so they are destroyed together. Each row's
 * Start shows the stored value and then listens to its own control; a change is passed on to the
 * setting's owner and the caption is redrawn. The menu itself handles opening, closing and the way
 * to further windows.
 */
#include "game/ui/menu_viewer_ui.h"

#include <cmath>

#include "engine/core/desktop.h"
#include "engine/core/settings_file.h"
#include "engine/render/graphics_quality.h"
#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/time_manager.h"
#include "game/effects/music_jukebox.h"
#include "game/effects/sound_settings.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/interface_size_ui.h"
#include "game/ui/ui_factory.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_style.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/window_stack.h"

namespace quorrin {

// ---- settings menu ----

void MenuViewerUi::Start() {
    if (uIGroup) CanvasMenuUi::Show(*uIGroup);
    // Holds game time under this object's name until Hide releases it; a window opened on top
    // holds its own stop.
    TimeManager::Stop(GetObject());
    WindowStack::Opened(GetObject(), [this] { Hide(); });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // The buttons grow from nothing, each starting 0.05 seconds after the one before. The
        // sixth waits 0.3 seconds and takes 0.25, so the last is at full size after 0.55. A
        // skipped empty handle still uses up its turn.
        buttons[i]->rect.scale = {0, 0};
        UiTween::Scale(*buttons[i], 1, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.05f * static_cast<float>(i + 1))
            .SetUpdate(true);
    }
}

void MenuViewerUi::Hide() {
    // Reached from the close button and from the window stack's callback. A repeat while the menu
    // fades must not release the time stop twice or start another DestroyLater.
    if (closing_) return;
    closing_ = true;
    WindowStack::Closed(GetObject());
    TimeManager::Continue(GetObject());
    if (uIGroup) CanvasMenuUi::Hide(*uIGroup, 0.2f);
    StartRoutine(DestroyLater());
}

engine::Routine MenuViewerUi::DestroyLater() {
    // Longer than the 0.2 second fade, so the menu is not cut off while still visible. The
    // component lives until then, which is why closing_ matters in the meantime.
    co_await engine::WaitForRealSeconds(0.5);
    GetScene().Destroy(GetObject());
}

engine::Object& MenuViewerUi::Build(engine::Scene& scene, engine::Object* parent, const std::string& website) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("MenuViewerUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "MenuViewerUi");
    auto& box = Panel(group, "Panel", {460, 700});
    auto& title = PanelTitle(box, "Settings", 38, 70, 14);

    auto& music = Button(box, "Music", "Mute Music", {340, 72});
    music.rect.anchoredPosition = {0, 216};
    // The sliders, size and graphics rows sit 56 units apart: 146, 90, 34 and -22. A new row means
    // moving what lies below.
    VolumeSliderUi::Build(object, box, VolumeSliderUi::Kind::Music, 146);
    VolumeSliderUi::Build(object, box, VolumeSliderUi::Kind::Effects, 90);
    InterfaceSizeUi::Build(object, box, 34);
    QualityChoiceUi::Build(object, box, -22);
    auto& controls = Button(box, "Controls", "Controls", {166, 60});
    // Two buttons 166 wide at -87 and 87 leave a gap of 8 and together span 340, the width of the
    // buttons above and below.
    controls.rect.anchoredPosition = {-87, -90};
    controls.Caption().fontSize = 24;
    auto& access = Button(box, "Accessibility", "Accessibility", {166, 60});
    access.rect.anchoredPosition = {87, -90};
    access.Caption().fontSize = 22;
    auto& earlier = Button(box, "EarlierSaves", "Restore an earlier save", {340, 60});
    earlier.rect.anchoredPosition = {0, -158};
    auto& web = Button(box, "Website", "Visit Our Website", {340, 60}, kTurquoise);
    web.Caption().color = kCream;
    web.rect.anchoredPosition = {0, -226};
    auto& close = Button(box, "Close", "Close", {220, 60}, kSandDark);
    close.rect.anchoredPosition = {0, -298};

    object.AddComponent<UiElement>(group, "MenuViewerUi");
    auto& menu = object.AddComponent<MenuViewerUi>();
    menu.uIGroup = &group;
    // The order here is the order in which they pop in. The quality button is not among them; its
    // own Build gives it its ReactiveButton.
    menu.buttons = {&music, &controls, &access, &earlier, &web, &close};
    menu.closeListener_ = close.onClick.Connect([&menu] { menu.Hide(); });
    // The menu stays open beneath the window this raises, as do the two below.
    menu.controlsListener_ = controls.onClick.Connect([] { UiFactory::Controls(); });
    menu.accessibilityListener_ = access.onClick.Connect([] { UiFactory::Accessibility(); });
    menu.earlierListener_ = earlier.onClick.Connect([] { UiFactory::EarlierSaves(); });
    object.AddComponent<ToggleMusicUi>(music, music.Caption());
    object.AddComponent<WebButtonUi>(web, website);
    for (engine::Button* b : {&music, &controls, &access, &earlier, &web, &close})
        object.AddComponent<GameUi::ReactiveButton>(*b);
    return object;
}

// ---- music toggle ----

void ToggleMusicUi::Start() {
    musicMuted_ = GameManager::SaveData().muteMusic;
    ShowCaption();
    // Applies the saved mute without saving it again; when music is not muted there is nothing to
    // change.
    if (musicMuted_) MusicJukebox::SetMuted(true);
    if (button_) listener_ = button_->onClick.Connect([this] { Toggle(); });
}

void ToggleMusicUi::Toggle() {
    musicMuted_ = !musicMuted_;
    ShowCaption();
    // Unlike SetMuted in Start, this call is the one that keeps the new choice.
    MusicJukebox::SaveMuted(musicMuted_);
}

void ToggleMusicUi::ShowCaption() {
    if (label) label->SetText(musicMuted_ ? "Unmute Music" : "Mute Music");
}

// ---- volume sliders ----

engine::Slider& VolumeSliderUi::Build(engine::Object& menu, engine::Widget& box, Kind kind, float y) {
    using namespace UiStyle;
    const char* name = kind == Kind::Music ? "MusicVolume" : "EffectsVolume";
    auto& row = box.Add<engine::Widget>(name);
    row.SetSize({380, 48});
    row.rect.anchoredPosition = {0, y};
    auto& caption = Text(row, "Caption", kind == Kind::Music ? "Music" : "Effects", 26, kInk, engine::HorizontalAlign::Left);
    // Anchored to the row's full height, so the size's 0 means no height beyond the row's own.
    caption.SetAnchors({0, 0}, {0, 1});
    caption.rect.pivot = {0, 0.5f};
    caption.SetSize({110, 0});
    auto& slider = row.Add<engine::Slider>("Slider");
    slider.SetAnchors({0, 0.5f}, {0, 0.5f});
    slider.rect.pivot = {0, 0.5f};
    slider.SetSize({190, 26});
    // The slider runs from 112 to 302 in a row 380 wide, and the value takes the last 48 units
    // from 332, which leaves 30 free between them.
    slider.rect.anchoredPosition = {112, 0};
    slider.SetWholeNumbers(true);
    slider.SetMaxValue(static_cast<float>(SoundSettings::Steps));
    slider.trackColor = kSandDark;
    slider.fillColor = kTerracotta;
    slider.handleColor = kCream;
    auto& value = Text(row, "Value", "", 26, kInk, engine::HorizontalAlign::Right);
    value.SetAnchors({1, 0}, {1, 1});
    value.rect.pivot = {1, 0.5f};
    value.SetSize({48, 0});
    menu.AddComponent<VolumeSliderUi>(kind, slider, value);
    return slider;
}

void VolumeSliderUi::Start() {
    int step = kind == Kind::Music ? SoundSettings::MusicVolume() : SoundSettings::EffectsVolume();
    if (slider) {
        // Set without notice and before connecting, so opening the menu does not write the volume
        // back as if the player had moved it.
        slider->SetValueWithoutNotify(static_cast<float>(step));
        // The slider reports a float; rounding keeps a value such as 6.9999 from being cut down to
        // 6.
        listener_ = slider->onValueChanged.Connect([this](float v) { Change(static_cast<int>(std::lround(v))); });
    }
    ShowValue(step);
}

// Also called for each step passed during a drag, so the number follows the handle.
void VolumeSliderUi::Change(int step) {
    if (kind == Kind::Music)
        SoundSettings::SetMusicVolume(step);
    else
        SoundSettings::SetEffectsVolume(step);
    ShowValue(step);
}

void VolumeSliderUi::ShowValue(int step) {
    if (value) value->SetText(std::to_string(step));
}

// ---- web link ----

void WebButtonUi::Start() {
    if (button_) listener_ = button_->onClick.Connect([this] { OpenLink(); });
}

// ---- graphics quality ----

namespace {
// InterfaceScale keeps its percent in a file of the same name under another key, so the two keys
// must stay different.
constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kQualityKey = "quality";
}  // namespace

void QualityChoiceUi::ApplySaved() {
    auto settings = engine::SettingsFile::InDataFolder(kSettingsFile);
    // An unknown word is no choice: the automatic level stands.
    engine::GraphicsQuality::Choose(engine::GraphicsQuality::Parse(settings.Text(kQualityKey, "")));
}

// Caption and button take 196 units each of the row's 400, one from the left edge and one from the
// right, leaving 8 between them.
void QualityChoiceUi::Build(engine::Object& menu, engine::Widget& box, float y) {
    using namespace UiStyle;
    auto& row = box.Add<engine::Widget>("Graphics");
    row.SetSize({400, 52});
    row.rect.anchoredPosition = {0, y};
    auto& caption = Text(row, "Caption", "Graphics", 26, kInk, engine::HorizontalAlign::Left);
    caption.SetAnchors({0, 0}, {0, 1});
    caption.rect.pivot = {0, 0.5f};
    caption.SetSize({196, 0});
    auto& choice = Button(row, "Quality", "Automatic", {196, 48}, kSandDark);
    choice.SetAnchor({1, 0.5f});
    choice.rect.pivot = {1, 0.5f};
    menu.AddComponent<QualityChoiceUi>(choice, choice.Caption());
    menu.AddComponent<GameUi::ReactiveButton>(choice);
}

void QualityChoiceUi::Start() {
    ShowCaption();
    if (button_) listener_ = button_->onClick.Connect([this] { Next(); });
}

void QualityChoiceUi::Next() {
    using Level = engine::GraphicsQuality::Level;
    std::optional<Level> chosen = engine::GraphicsQuality::Chosen();
    // Stays empty when the level was High, and empty means automatic, which closes the circle.
    std::optional<Level> next;
    if (!chosen) next = Level::Low;
    else if (*chosen == Level::Low) next = Level::Medium;
    else if (*chosen == Level::Medium) next = Level::High;
    // Must come before ShowCaption, which reads the level back from GraphicsQuality rather than
    // taking it from here.
    engine::GraphicsQuality::Choose(next);
    ShowCaption();

    // Automatic is stored by removing the key, so no word for it has to be understood at the next
    // launch.
    engine::SettingsFile::Change(kSettingsFile, "the graphics setting", [&](engine::SettingsFile& settings) {
        if (next)
            settings.SetText(kQualityKey, engine::GraphicsQuality::Name(*next));
        else
            settings.Remove(kQualityKey);
    });
}

void QualityChoiceUi::ShowCaption() {
    if (!label) return;
    std::optional<engine::GraphicsQuality::Level> chosen = engine::GraphicsQuality::Chosen();
    // Indexed by the level's number, so the names must follow the order of GraphicsQuality::Level;
    // a level added there needs a name here, or the index runs past the end.
    static const char* const kNames[] = {"Low", "Medium", "High"};
    label->SetText(chosen ? kNames[static_cast<int>(*chosen)] : "Automatic");
}

void WebButtonUi::OpenLink() {
    // A failure is just logged; the menu stays as it is and the player can press again.
    if (!engine::Desktop::OpenUrl(url)) engine::DevLog("could not open ", url);
}

}  // namespace quorrin
