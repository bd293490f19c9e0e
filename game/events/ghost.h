#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "game/villagers/npc.h"

namespace quorrin {

// The friendly spirit of the tombstone: talked to, it tells one of its tales, leaves a gift and
// fades away, which ends its event. The very first ghost a player meets waits by the stone; later
// ones drift about near it.
class Ghost : public Npc {
public:
    static constexpr float WanderDistance = 6;
    static constexpr float LeaveDuration = 0.25f;

    std::vector<std::string> itemGifts;  // resource names
    std::vector<const DialogueScene*> dialogues;
    engine::Handle<engine::NavAgent> agent;
    engine::Connection response_;
    bool givenGiftToday_ = false;

    void Start() override;
    void Clicked() override;
    void GiveItemGift();

private:
    engine::Routine WanderRoutine();
};

}  // namespace quorrin
