#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"
#include "game/save/save_records.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

class UiSparkBurst;

// What the wizard says in his shop (data/wizard.json).
struct WizardWords {
    std::string name;
    std::string greeting;
    std::string thanks;
};

// The wizard's shop: the four combat stats, each with its level, what it is worth and a buy
// button. Every level costs the same, a price that grows with the levels bought in total. A
// purchase is saved at once; closing after one spins the player in a burst of upgrade light.
// Game time stands still while it is open.
class WizardShopUi : public SceneSingleton<WizardShopUi>, public UiOpenable {
public:
    enum class StatType : std::int32_t { Health = 0, Damage = 1, CastRate = 2, CritChance = 3 };
    static constexpr float CloseShake = 12;
    static constexpr float PortraitResetDelay = 1;

    engine::Event<> onWindowClosed;
    engine::Handle<engine::FadeGroup> canvas;
    std::array<engine::Handle<class CombatStatUi>, 4> upgradeOptions;
    engine::Handle<engine::Image> wizard;
    static constexpr const char* NormalPortrait = "portrait_wizard";
    static constexpr const char* HappyPortrait = "portrait_wizard_happy";
    std::string wizardNormal = NormalPortrait;
    std::string wizardHappy = HappyPortrait;
    engine::Handle<UiSparkBurst> upgradeEffect;
    bool hasUpgraded = false;
    engine::Handle<engine::Label> speech;
    engine::Handle<engine::Button> closeButton;
    WizardWords words;

    void Open() override;
    void RefreshStatIcons();
    // The price of the next level of any stat, from the game record's levels.
    static std::uint32_t GetUpgradeCost();
    // (0.1 L + 1) x 2L in single precision, truncated; a price past what gold can hold is
    // held at the largest amount, so no purse short of full can pay it.
    static std::uint32_t UpgradeCost(std::uint64_t totalLevel);
    // The sum of the four levels, without the wrap of a 32-bit sum.
    static std::uint64_t TotalLevel(const CombatStats& stats);
    // The levels the shop sells from: the record's, or the ones in play before a record has any.
    static const CombatStats& Stats();
    static std::uint32_t Level(const CombatStats& stats, StatType type);
    // The gold is there and the level can still rise.
    static bool CanUpgrade(StatType type);
    // Takes the price once, raises the level, saves. Without the gold it changes nothing.
    void Upgrade(StatType upgradeType);
    void ShowNeutralWizard();
    // Bound to the close button.
    void Close();
    void CloseResponse();
    bool IsClosing() const { return closing_; }

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
    // One level more of `type` in `stats`.
    static void RaiseLevel(CombatStats& stats, StatType type);

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
    engine::Connection closeListener_, closedResponse_;
};

// One stat's row of the shop.
class CombatStatUi : public engine::Component {
public:
    using StatType = WizardShopUi::StatType;

    StatType statType = StatType::Health;
    engine::Handle<engine::Label> label;
    engine::Handle<engine::Label> value;
    engine::Handle<engine::Label> upgradeText;
    engine::Handle<UiSparkBurst> activateEffect;
    engine::Handle<engine::Image> spinner;
    engine::Handle<engine::Image> upgradeIcon;
    engine::Handle<engine::Button> upgradeButton;

    void Refresh(const CombatStats& stats);
    void RefreshBuyButton();
    void Buy();
    void PlayEffect();

    void Start() override;

    // The row's name and level ("Health 3") and what that level is worth ("130").
    static std::string LabelText(StatType type, std::uint32_t level);
    static std::string ValueText(StatType type, std::uint32_t level);
    // The shortest plain form: no exponent, no trailing zeros, at most 7 significant digits.
    static std::string Decimal(float number);

private:
    engine::Connection buyListener_;
};

// Tells the player's health that a level was bought: the maximum follows and health refills.
class CombatUpgradeInformer {
public:
    static void Refresh();
};

}  // namespace quorrin
