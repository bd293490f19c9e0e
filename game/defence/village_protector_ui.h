#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ui/window_ui.h"

namespace quorrin {

// The protector screen: how far the safe area reaches, and a button that pays gold to widen it
// by 3. Game time stands still while it is open; closing it after a purchase celebrates.
class VillageProtectorUi : public WindowUi {
public:
    static constexpr float kRadiusStep = 3;
    static constexpr const char* kGoldSprite = "<sprite name=\"gold\" >";

    engine::Handle<engine::Label> currentProtectDistance, buttonText;
    engine::Handle<engine::Button> upgradeButton, close;
    engine::Handle<engine::Slider> progressSlider;
    bool hasUpgraded_ = false;

    static bool Exists();
    static VillageProtectorUi& Instance();
    // Refused during a fight or while another menu is up.
    static void Open();
    static void Close();
    void Upgrade();
    void CloseSelf() { WindowUi::Close(); }

    // "2" for 4, "3.5" for 7: the distance shown is half the radius.
    static std::string DistanceText(float radius);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

    void Update() override;

protected:
    void Refresh() override;

private:
    void UpdateInfo();
    void Celebrate();
    engine::Connection upgradeListener_, closeListener_;
    bool closeSeen_ = false;
};

}  // namespace quorrin
