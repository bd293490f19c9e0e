#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The queue of modal popups waiting to be shown, oldest first. It belongs to the process, not
// to a window: entries stay when a window goes away.
class PopupChain {
public:
    struct PopupData {
        PopupData(std::string heading, std::string bodyText, std::string buttonText, std::string sprite,
                  bool playSound, bool shiny, bool pauseTime)
            : heading(std::move(heading)), bodyText(std::move(bodyText)), buttonText(std::move(buttonText)),
              sprite(std::move(sprite)), playSound(playSound), shiny(shiny), pauseTime(pauseTime) {}
        std::string heading;
        std::string bodyText;
        std::string buttonText;
        std::string sprite;  // icon name
        bool playSound;
        bool shiny;
        bool pauseTime;
    };

    static int GetLength() { return static_cast<int>(popupList.size()); }
    static PopupData GetNext() { return popupList.front(); }
    static void AddPopup(const PopupData& data) { popupList.push_back(data); }
    static void RemoveOldest() { popupList.erase(popupList.begin()); }
    static void Clear() { popupList.clear(); }

    static inline std::vector<PopupData> popupList;
};

using PopupData = PopupChain::PopupData;

// The modal information popup: found items, completed missions, special events, building
// upgrades and tutorial help boxes. One window shows the queue one entry after another.
class PopupInfoUi : public SceneSingleton<PopupInfoUi> {
public:
    static constexpr float EffectVolume = 0.07f;

    engine::Handle<engine::FadeGroup> uiGroup;
    engine::Handle<engine::Label> bodyText, headingText, buttonText;
    engine::Handle<engine::Image> popupImage;
    engine::Handle<engine::Widget> panel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Widget> sprayParticles;
    std::string popupSound = "pop";
    std::string itemSound = "coin_jingle";

    static void ShowIfAvailable(const PopupData& data);
    static void ShowItemPopup(const std::string& bodyText, const std::string& sprite);
    // Bound to the window's button.
    void HandleClose();

    bool IsShowing() const { return registered_ && !closing_; }
    bool IsClosing() const { return closing_; }

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void TearDown() override;

private:
    void ShowInstant(const PopupData& data);
    void Show();
    void Hide();
    void Spray();
    engine::Routine DestroyLater();

    bool registered_ = false;
    bool closing_ = false;
    bool holdsTime_ = false;
    engine::RoutineId destroyRoutine_ = 0;
    engine::Connection closeListener_;
};

}  // namespace quorrin
