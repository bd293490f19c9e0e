#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/core/scene_singleton.h"
#include "game/events/event_data.h"

namespace quorrin {

// The director of the world's special happenings: every twenty minutes or so, while the player
// is out in the desert, free of fights and menus, it draws one random event; boss events start
// on demand and the boss level picks which boss comes next. Creatures report the end of their
// event through EndCurrent, WinBoss and EndBoss.
class Events : public SceneSingleton<Events> {
public:
    EventList randomEvents;
    EventList bossEvents;
    std::shared_ptr<EventData> currentRandom;
    EventSpawnSettings settings;

    // Raised at the end of every event, random or boss, after the director has cleared it.
    static inline engine::Event<> OnEnd;
    static inline engine::Event<> OnWinBoss;
    static inline engine::Event<> OnBossSpawn;

    static const std::shared_ptr<EventData>& CurrentBoss() { return Instance().currentBoss_; }

    static void BossEvent();
    static void WinBoss();
    static void EndBoss();
    static void EndCurrent();

    // A random event may start: no boss, no other random event, no fight and no menu.
    static bool IsRandomAllowed();
    // Starts the random event of that name now, whatever the timer says (automation). Throws
    // std::runtime_error when one is running or no random event has the name.
    static void StartNamed(const std::string& name);
    // The name of the event running (random first, then boss), empty when none.
    static std::string CurrentName();
    // Seconds until the next test that may draw a random event (the first one counts from the
    // start of the run).
    static double SecondsToNextDraw();

    void Update() override;

    // Ends the goblin band's event when its last goblin is gone.
    engine::Connection bandGone_;

protected:
    void SetUp() override;

private:
    void BeginSchedule();
    void TestForRandomEvent();
    void RandomEvent();
    void Activate(const std::shared_ptr<EventData>& event);

    std::shared_ptr<EventData> currentBoss_;
    bool scheduled_ = false;
    double nextTest_ = 0;  // game time of the next test
    engine::Connection runStarted_;
};

}  // namespace quorrin
