#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/assets.h"
#include "game/core/scene_singleton.h"
#include "game/ui/popup_info_ui.h"

namespace quorrin {

// A one-off help popup, shown the first time something happens in a save.
class HelpBoxData : public Asset {
public:
    std::string id;  // its key in the save's list of what was seen
    std::string topText;
    std::string infoText;
    std::string bottomText;
    std::string sprite;
    bool shiny = true;
    bool pause = true;
};

// The help boxes: the first combat target, a companion's first fight, the first time-shrine
// visit. Each shows once per save; it counts as seen (and is saved) the moment it is raised,
// even while it waits behind another popup. A box raised while a window is open (the puzzle
// board, the backpack, a shop) waits until the last window closes: it never covers one.
class TutorialSystem : public SceneSingleton<TutorialSystem> {
public:
    const HelpBoxData* carefulMummies = nullptr;
    const HelpBoxData* timeShrines = nullptr;
    const HelpBoxData* friendCombat = nullptr;

    static void ShowTimeShrines();
    // Called while the player's targeting holds a target.
    static void ShowCarefulMummies();
    // Called while a companion fights beside the player.
    static void ShowFriendCombat();
    static bool IsSeen(const std::string& id);
    // Adds the help box, tutorial or introduction to the save's list of what was seen, and saves;
    // one already there changes nothing.
    static void MarkSeen(const std::string& id);
    void Update() override;

private:
    static void Show(const HelpBoxData* info);
    void ShowWaiting();
    // Boxes raised while a window was open, not shown yet.
    std::vector<PopupChain::PopupData> waiting_;
};

// A volume in the world that raises the time-shrine help box when the player first walks in.
class TutorialTrigger : public engine::Component {
public:
    bool previouslyActivated = false;

    void Activate();
    void OnTriggerEnter(engine::Object& other) override;
};

}  // namespace quorrin
