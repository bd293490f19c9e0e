#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace quorrin {


// The settings menu: holds game time stopped while open; its buttons pop in one by one.
class MenuViewerUi : public engine::Component {
public:
    engine::Handle<engine::FadeGroup> uIGroup;
    std::vector<engine::Handle<engine::Button>> buttons;

    // Bound to its close button.
    void Hide();
    void Start() override;

    // `website` is the address its web button opens.
    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, const std::string& website);

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
    engine::Connection closeListener_;
    engine::Connection controlsListener_;
    engine::Connection earlierListener_;
    engine::Connection accessibilityListener_;
};

// The mute button: flips the saved flag, applies it to the music and saves.
class ToggleMusicUi : public engine::Component {
public:
    ToggleMusicUi(engine::Button& button, engine::Label& label) : label(&label), button_(&button) {}
    engine::Handle<engine::Label> label;

    void Toggle();
    bool IsMuted() const { return musicMuted_; }
    void Start() override;

private:
    void ShowCaption();
    engine::Handle<engine::Button> button_;
    engine::Connection listener_;
    bool musicMuted_ = false;
};

// The graphics row: its button steps through automatic, low, medium and high, applies the
// choice at once and keeps it in the settings file (absent there means automatic).
class QualityChoiceUi : public engine::Component {
public:
    QualityChoiceUi(engine::Button& button, engine::Label& label) : label(&label), button_(&button) {}
    engine::Handle<engine::Label> label;

    // A captioned row at height `y` of the menu's box; the component goes on `menu`.
    static void Build(engine::Object& menu, engine::Widget& box, float y);

    void Next();
    void Start() override;
    // At launch: the choice kept in the settings file.
    static void ApplySaved();

private:
    void ShowCaption();
    engine::Handle<engine::Button> button_;
    engine::Connection listener_;
};

// A volume slider of the settings menu, in whole steps, kept in the settings file.
class VolumeSliderUi : public engine::Component {
public:
    enum class Kind { Music, Effects };
    VolumeSliderUi(Kind kind, engine::Slider& slider, engine::Label& value) : kind(kind), slider(&slider), value(&value) {}
    Kind kind;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Label> value;

    // A captioned row at height `y` of the menu's box; the component goes on `menu`.
    static engine::Slider& Build(engine::Object& menu, engine::Widget& box, Kind kind, float y);
    void Change(int step);
    void Start() override;

private:
    void ShowValue(int step);
    engine::Connection listener_;
};

// Opens the game's web page in the desktop's browser.
class WebButtonUi : public engine::Component {
public:
    WebButtonUi(engine::Button& button, std::string url) : url(std::move(url)), button_(&button) {}
    std::string url;

    void OpenLink();
    void Start() override;
    void OnDestroy() override { listener_.Disconnect(); }

private:
    engine::Handle<engine::Button> button_;
    engine::Connection listener_;
};

}  // namespace quorrin
