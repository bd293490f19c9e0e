#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/state_value.h"

namespace quorrin {

// What a script needs to play the campaign as a player would: the enemies the active kill
// quests ask for.
class QuestAutomation {
public:
    // The nearest living enemy of a kind an active kill quest wants, or none.
    static engine::Object* NearestQuarry(engine::Scene& scene);
    // How many such enemies are alive now.
    static engine::StateValue QuarryCount();
    // `hunt`: one more kill for the active kill quests, as a player gets it: walk to the
    // nearest wanted enemy (the nearest of any kind while none is about), stand and fight there, read and close (Escape) the windows that
    // come up, until one more of the wanted kinds has fallen. Throws std::runtime_error when no
    // kill quest is active or none falls within kPatience game seconds.
    static void Hunt(engine::Scene& scene);
    // The same for one kind alone (`hunt KIND`): done at once when its quest is.
    static void Hunt(engine::Scene& scene, const std::string& kind);
    // Reads and closes every window that is up (a help box after a fight, a found card's
    // popup), one by one with Escape as a player would; nothing up, nothing happens.
    static void Dismiss(engine::Scene& scene);
    static constexpr double kPatience = 180;  // game seconds
};

}  // namespace quorrin
