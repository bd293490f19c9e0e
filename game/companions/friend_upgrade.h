#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/assets.h"
#include "game/save/save_records.h"
#include "game/ui/ui_factory.h"
#include "game/ui/window_ui.h"

namespace quorrin {

class Friend;

enum class UpgradeType : std::int32_t { Damage = 0, AttackRate = 1, CritChance = 2 };

// One kind of companion upgrade, as the upgrade screen offers it.
class FriendUpgrade : public Asset {
public:
    UpgradeType type = UpgradeType::Damage;
    std::string upgradeName;
    std::string sprite;  // icon name

    static bool TypeFromName(const std::string& name, UpgradeType& type);
};

// One choice on the upgrade screen: a picture, the upgrade's name and the level it leads to.
class FriendUpgradeButton : public engine::Component {
public:
    engine::Handle<engine::Label> label;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Button> button;
    engine::Button* Button() const { return button.Get(); }

    void Set(const Friend& companion, const FriendUpgrade& upgrade);
    static std::uint32_t GetStatLevel(const Friend& companion, const FriendUpgrade& upgrade);
    // "{name} \n Level {next}"
    static std::string Caption(const std::string& upgradeName, std::uint32_t level);

    static FriendUpgradeButton& Build(engine::Scene& scene, engine::Object& parent, engine::Widget& parentWidget,
                                      const std::string& name);
};

// The companion's upgrade screen: its overall level and one button per upgrade kind. A choice
// raises that level, spends the experience, saves and closes. Upgrades cost no gold.
class FriendUpgradeUi : public WindowUi, public UiArgument<Friend> {
public:
    std::vector<FriendUpgrade> upgrades;
    engine::Handle<engine::Widget> optionParent;
    engine::Handle<engine::Label> levelLabel;
    engine::Handle<engine::Label> titleLabel;
    engine::Handle<Friend> friend_;

    void Receive(Friend& companion) override { Focus(companion); }
    void Focus(Friend& companion);
    FriendUpgradeButton& CreateOption(const FriendUpgrade& data);
    void Upgrade(const FriendUpgrade& upgrade);

    static FriendStats Raised(FriendStats stats, UpgradeType type);
    static std::string LevelText(const FriendStats& stats);

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent, std::vector<FriendUpgrade> upgrades);

protected:
    void Refresh() override;

private:
    std::vector<engine::Connection> listeners_;
};

}  // namespace quorrin
