/*
 * Plays the random events, the boss events and the creatures of the desert and village in the real
 * world. SetUp launches the game, shortens the event clock, starts play and removes ordinary
 * enemies; each test then teleports the player, starts an event by name or waits for the clock,
 * and lets time run. Results come from the current event's name, the components found in the
 * scene, the player's health, the inventory and the visible texts. An event usually ends through
 * its own actors, such as a finished talk or the last goblin going, so many checks wait for the
 * running name to become empty.
 */
#include "game/core/time_manager.h"
#include "game/enemies/enemy_spawner.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/combat/combat_automation.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/game_character.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/combat/health_bar_ui.h"
#include "game/core/keep_out_zone.h"
#include "game/enemies/enemy_combat.h"
#include "game/enemies/goblin.h"
#include "game/events/desert_creatures.h"
#include "game/events/ghost.h"
#include "game/villagers/dialogue_manager.h"
#include "game/events/dummy_target.h"
#include "game/events/events.h"
#include "game/events/moon_owl.h"
#include "game/events/tornado.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/ui_state.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;

// Something that counts the damage it takes, standing in the world on a body of its own.
struct Sandbag : Target, IDamageable<float> {
    Sandbag() { autoTarget = false; }  // the player's own spells would add to what it counts
    float taken = 0;
    // The critical flag is ignored, so the sum holds the plain amounts as they were dealt.
    void Damage(float amount, bool) override { taken += amount; }
};

// A boss event that writes down when it is activated.
struct LoggedBoss : EventData {
    // The log belongs to the test and is held by reference, so several bosses and the test's own
    // handlers write into one list, and their order can be compared.
    LoggedBoss(std::string name, std::vector<std::string>& log) : EventData(std::move(name)), log(log) {}
    std::vector<std::string>& log;
    void OnActivated() override { log.push_back("activated " + eventName); }
};

// The real world with the random-event clock shortened to a minute, played from the title.
class EventsTest : public testing_support::WorldTest {
protected:
    static constexpr float kInterval = 60;

    // Play has to begin before enemies are cleared and the tutorial is marked. If the game is not
    // ready, the fatal check here keeps the test body from running.
    void SetUp() override {
        WorldTest::SetUp();
        Launch();
        // The clock draws after 60 to 70 seconds, tests again every 5 seconds when the moment is
        // wrong, and needs the player 22 units from the origin. The tests' waits are worked out
        // from these numbers.
        Events::Instance().settings = {kInterval, kInterval + 10, 5, 22};
        Click("Play");
        Seconds(2.5);
        ASSERT_TRUE(GameManager::IsInit());
        // The events are watched on their own: no wandering enemy starts a fight beside them, and
        // the warning at the first fight has been read (it would stop the game).
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Seconds(0.5);
    }
    // Goes through the automation's text command, hence the two numbers joined by a space. The two
    // frames let the move settle before positions are read.
    void Teleport(float x, float z) {
        CombatAutomation::Teleport(game->scene, std::to_string(x) + " " + std::to_string(z));
        Frames(2);
    }
    // The body is kinematic, so neither gravity nor a push moves the bag from the place given. The
    // capsule, 1.6 high with its centre at 0.8, stands with its foot at that place.
    Sandbag& Bag(glm::vec3 at) {
        auto& o = game->scene.CreateObject("Sandbag");
        o.GetTransform().localPosition = at;
        o.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f).SetCenter({0, 0.8f, 0});
        o.AddComponent<engine::RigidBody>().SetKinematic(true);
        return o.AddComponent<Sandbag>();
    }
    // An empty name means that no random event is running.
    std::string Running() { return Events::CurrentName(); }
    // Reads on through the running dialogue, a tap on the box a line.
    void TalkThrough() {
        // The limit of 20 lines keeps a dialogue that does not end from hanging the test. The
        // pause before each tap gives the line time to appear.
        for (int line = 0; line < 20 && DialogueManager::InDialogue(); ++line) {
            Seconds(0.15);
            game->Tap({640, 600});
        }
        // A fatal check in a helper leaves the helper alone; the calling test goes on with the
        // failure recorded.
        ASSERT_FALSE(DialogueManager::InDialogue());
        Frames(2);
    }
    // Someone else's talk, run to its end.
    const DialogueScene& Tale() {
        tale.dialogueId = "elsewhere";
        speaker.id = "someone";
        speaker.speakerName = "Someone";
        speaker.speakerSprite = "star";
        // The segment keeps a pointer to the speaker, so both are members of the fixture and live
        // as long as the talk may need them.
        tale.dialogueSegments = {{&speaker, "Hello.", false}};
        return tale;
    }
    // Loading comes before entering, and the dialogue is over when this returns.
    void Talk(const DialogueScene& talk) {
        DialogueManager::Instance().LoadDialogueScene(talk);
        DialogueManager::Instance().EnterDialogue();
        TalkThrough();
    }
    std::vector<Goblin*> Goblins() { return game->scene.FindComponents<Goblin>(); }
    DialogueScene tale;
    DialogueSpeaker speaker;
};

TEST_F(EventsTest, NoRandomEventInTheVillageInAFightOrInAMenuAndOneOutInTheDesertWhenFree) {
    // Close to the village all through the wait, and ten tests more.
    Teleport(0, 15);
    // 115 seconds: the 70 of the longest wait plus 45 more, in which the draw is tried again and
    // again and refused because the player is just 15 units out.
    Seconds(kInterval + 55);
    EXPECT_EQ(Running(), "") << "within 22 units of the origin";
    EXPECT_LE(Events::SecondsToNextDraw(), 5.0) << "the test keeps repeating every 5 s";

    // About 36 units from the origin, so distance no longer holds the draw back and the fight
    // alone must do it.
    Teleport(34, 12);  // open sand, well clear of the dunes
    // The target system decides the fight afresh every half second: hold it for every frame.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        CombatTargetSystem::Instance().inCombat = true;
        Frames(1);
    }
    EXPECT_EQ(Running(), "") << "in a fight";
    CombatTargetSystem::Instance().inCombat = false;

    auto& menu = game->scene.GetSystem<engine::UiSystem>()->Root().Add<engine::FadeGroup>("SomeMenu");
    CanvasMenuUi::Show(menu);
    Seconds(12);
    EXPECT_EQ(Running(), "") << "with a menu open";
    CanvasMenuUi::Hide(menu, 0);

    // One test falls within this time, and nothing stands in its way any more.
    Seconds(5.5);
    EXPECT_NE(Running(), "") << "out in the desert, free, after the interval";
    EXPECT_GE(Events::SecondsToNextDraw(), kInterval) << "the long wait follows a draw";
}

TEST_F(EventsTest, TheFirstDrawWaitsTheWholeIntervalAndASecondEventNeverStartsOverOne) {
    Teleport(34, 12);  // open sand, well clear of the dunes
    Seconds(kInterval - 2);
    EXPECT_EQ(Running(), "") << "the first draw comes no sooner than the interval and one test";
    // Started by hand just before the clock is due, so the draw comes up while an event is
    // running.
    Events::StartNamed("MoonOwl");
    EXPECT_THROW(Events::StartNamed("Tornado"), std::runtime_error);
    Seconds(kInterval);
    EXPECT_EQ(Running(), "MoonOwl") << "the timer never replaces a running event";
    try {
        Events::StartNamed("Hailstorm");
        FAIL() << "an unknown name is refused";
    } catch (const std::runtime_error& e) {
        // The running event is reported before the unknown name is looked at. The same name asked
        // for after the event has ended gives the list of known ones.
        EXPECT_NE(std::string(e.what()).find("the event MoonOwl is running"), std::string::npos) << e.what();
    }
    // Frees the place, so the next refusal can come from the name itself.
    Events::EndCurrent();
    try {
        Events::StartNamed("Hailstorm");
        FAIL() << "an unknown name is refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("known: MoonOwl, Tornado, Goblins, Ghost"), std::string::npos) << e.what();
    }
}

TEST_F(EventsTest, BossEventsComeByLevelAndTellTheirStartAndEndInOrder) {
    std::vector<std::string> log;
    Events& events = Events::Instance();
    events.bossEvents.clear();  // the world's own bosses make way for the logged ones
    for (const char* name : {"Lich", "CactusBoss", "BattleBugs"})
        events.bossEvents.push_back(std::make_shared<LoggedBoss>(name, log));
    auto spawn = Events::OnBossSpawn.Connect([&] { log.push_back("spawn"); });
    auto win = Events::OnWinBoss.Connect([&] {
        // Winning does not raise the level by itself here; the handler does it, and the boss must
        // stay valid until then.
        log.push_back("win");
        GameManager::SetBossLevel(GameManager::BossLevel() + 1);
    });
    // Tells apart whether the boss is already cleared when the end is announced. The expected
    // plain "end" says that it must be.
    auto end = Events::OnEnd.Connect([&] { log.push_back(Events::CurrentBoss() ? "end during a boss" : "end"); });

    Events::BossEvent();
    EXPECT_EQ(Events::CurrentBoss()->eventName, "Lich");
    Frames(1);
    auto texts = VisibleTexts();
    // The level counts from 0 and is shown from 1, so the first boss appears as level 1.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 1"), texts.end());
    Events::WinBoss();
    EXPECT_EQ(log, (std::vector<std::string>{"activated Lich", "spawn", "win", "end"}));

    log.clear();
    // With three bosses the choice wraps round: 3 modulo 3 is 0, the first in the list, while the
    // text shows 3 + 1 = 4.
    GameManager::SetBossLevel(3);
    Events::BossEvent();
    EXPECT_EQ(Events::CurrentBoss()->eventName, "Lich") << "level 3 of three bosses brings the first back";
    Frames(1);
    texts = VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 4"), texts.end());
    Events::EndBoss();
    EXPECT_EQ(log, (std::vector<std::string>{"activated Lich", "spawn", "end"})) << "a lost fight ends without a win";

    log.clear();
    Events::EndCurrent();
    EXPECT_TRUE(log.empty()) << "ending no random event fires nothing";
}

TEST_F(EventsTest, TornadoesHurtWhatIsInsideThemAndEndTheirEventAfterTwentySeconds) {
    Teleport(34, 12);  // open sand, well clear of the dunes
    const float before = PlayerCombat::Health();
    Events::StartNamed("Tornado");
    auto tornadoes = game->scene.FindComponents<Tornado>();
    ASSERT_EQ(tornadoes.size(), 3u) << "one strong and two ordinary";
    EXPECT_EQ(tornadoes[0]->GetObject().Name(), "StrongTornado");
    // The authored tornadoes move and differ in strength, so they go, and one with known numbers
    // takes their place.
    for (Tornado* t : tornadoes) t->GetScene().Destroy(t->GetObject());
    Events::EndCurrent();
    Frames(1);

    // One ordinary tornado on a fighter and the player; a second fighter well outside.
    const glm::vec3 player = PlayerController::Position();
    // The tornado will stand one unit to the player's side, so this bag is 1 unit from its centre
    // and the other one 11.
    Sandbag& inside = Bag(player + glm::vec3(2, -1, 0));
    Sandbag& outside = Bag(player + glm::vec3(12, -1, 0));
    engine::Object& storm = game->scene.Templates().Get("Tornado")(game->scene, nullptr);
    storm.GetTransform().localPosition = player + glm::vec3(1, -1, 0);
    Tornado& tornado = *storm.GetComponent<Tornado>();
    tornado.moveSpeed = 0;  // held still, so what stands inside stays inside
    tornado.damagePower = 5;
    tornado.gatherTime = 0;
    // The hand-made tornado needs a running event to end. The three that come with the event are
    // removed again at once, which leaves it alone in the scene.
    Events::StartNamed("Tornado");
    for (Tornado* t : game->scene.FindComponents<Tornado>())
        if (t != &tornado) t->GetScene().Destroy(t->GetObject());
    Seconds(2);
    // Two seconds at 5 a second make 10; the margin allows for a few frames more or less.
    EXPECT_NEAR(inside.taken, 10.f, 0.6f) << "5 health a second";
    EXPECT_LT(PlayerCombat::Health(), before - 8.f);
    EXPECT_EQ(outside.taken, 0.f);

    // Together with the 2 seconds above this is half a second past its life, so it has begun to
    // hide but is still there to be asked.
    Seconds(Tornado::LifeTime - 1.5f);
    EXPECT_EQ(Running(), "") << "the tornado wound down and ended its event";
    EXPECT_TRUE(tornado.Hiding());
    Seconds(Tornado::HideDuration + 0.2f);
    EXPECT_TRUE(game->scene.FindComponents<Tornado>().empty());
}

TEST_F(EventsTest, ATornadoCirclesInOnThePlayerFromTheSide) {
    Teleport(34, 12);  // open sand, well clear of the dunes
    engine::Object& storm = game->scene.Templates().Get("Tornado")(game->scene, nullptr);
    storm.GetComponent<Tornado>()->gatherTime = 0;
    // Straight along one axis from the player, so any swing to the side shows in the direction
    // checked at the end.
    const glm::vec3 start(0, 0, 9);
    storm.GetTransform().localPosition = PlayerController::Position() + start - glm::vec3(0, 1, 0);
    Seconds(6);
    glm::vec3 gap = storm.GetTransform().Position() - PlayerController::Position();
    gap.y = 0;
    // It closes in by the same share of the way every second, so it never lands on the spot.
    EXPECT_LT(glm::length(gap), 2.f);
    EXPECT_GT(glm::length(gap), 0.05f);
    // Aiming beside the player, it swings round rather than coming straight on.
    EXPECT_LT(glm::dot(glm::normalize(gap), glm::normalize(start)), 0.7f);
}

TEST_F(EventsTest, TornadoesAreAnnouncedAndGatherHarmlesslyBeforeTheyComeOn) {
    Teleport(40, 0);
    // Going out raises a text of its own, which would otherwise share the screen with the
    // announcement.
    Seconds(5);  // the "Leaving Safe Area" text has had its time
    Events::StartNamed("Tornado");
    Frames(2);
    const auto texts = VisibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The wind is rising! Tornadoes are coming, keep moving!"), texts.end());
    std::vector<glm::vec3> risen;
    for (Tornado* t : game->scene.FindComponents<Tornado>()) {
        EXPECT_GE(t->gatherTime, 2.f) << "authored with time to walk";
        risen.push_back(t->GetTransform().Position());
    }
    const float health = PlayerCombat::Health();
    // More than the 2 seconds required above, so the authored gathering has to last longer than
    // this wait too.
    Seconds(2.5);
    auto tornadoes = game->scene.FindComponents<Tornado>();
    // Positions are compared by index, which makes sense just when the same number of tornadoes is
    // still there.
    ASSERT_EQ(tornadoes.size(), risen.size());
    for (std::size_t i = 0; i < tornadoes.size(); ++i) {
        EXPECT_TRUE(tornadoes[i]->Gathering());
        EXPECT_LT(glm::distance(tornadoes[i]->GetTransform().Position(), risen[i]), 0.01f) << "it waits where it rose";
        auto* wind = tornadoes[i]->GetObject().GetComponent<engine::AudioSource>();
        ASSERT_NE(wind, nullptr);
        EXPECT_GT(wind->Volume(), 0.1f) << "the wind rises";
        // Still below full strength, so the wind swells during the gathering instead of starting
        // at its final volume.
        EXPECT_LT(wind->Volume(), tornadoes[i]->windVolume);
    }
    EXPECT_EQ(PlayerCombat::Health(), health) << "nothing is hurt before it comes on";
}

TEST_F(EventsTest, ANewPlayerStandingStillThroughTheTornadoesLosesAboutHalfItsHealth) {
    Teleport(40, 0);
    Seconds(1);
    const float full = PlayerCombat::Health();
    Events::StartNamed("Tornado");
    // Covers a tornado's whole life, its hiding and one second more, so the scene should hold none
    // afterwards.
    Seconds(Tornado::LifeTime + Tornado::HideDuration + 1);
    EXPECT_TRUE(game->scene.FindComponents<Tornado>().empty());
    EXPECT_TRUE(PlayerCombat::IsAlive());
    const float lost = full - PlayerCombat::Health();
    // With 100 health, for example, the loss has to lie between 30 and 70.
    EXPECT_GT(lost, full * 0.3f) << "the tornadoes do reach a player who stands still";
    EXPECT_LT(lost, full * 0.7f) << "about half, not all of it";
}

TEST_F(EventsTest, TheMoonOwlWaitsForTheDesertGivesOneGiftAndLeaves) {
    // 20 units from the origin, inside the 25 the owl keeps clear of. Sixteen seconds leave time
    // for several tries at placing it.
    Teleport(0, 20);
    Events::StartNamed("MoonOwl");
    Seconds(16);
    EXPECT_EQ(game->scene.FindComponent<MoonOwl>(), nullptr) << "never placed within 25 units";
    Teleport(30, 20);
    // Now about 36 units out; the wait is a little over the 5 seconds between two tries.
    Seconds(5.2f);
    MoonOwl* owl = game->scene.FindComponent<MoonOwl>();
    ASSERT_NE(owl, nullptr) << "placed at the first test out in the desert";
    EXPECT_TRUE(PopupInfoUi::Exists() && PopupInfoUi::Instance().IsShowing());
    // The popup is closed first, so the owl can land and grow in the second that follows.
    Click("Go!");
    Seconds(1);
    EXPECT_NEAR(owl->GetTransform().localScale.x, 1.f, 1e-3f) << "grown to full size once it has landed";
    for (auto* r : game->scene.FindComponents<engine::MeshRenderer>())
        if (r->GetObject().Name().rfind("Owl", 0) == 0) {
            EXPECT_NE(r->DrawnMaterial(), nullptr) << "the owl is drawn";
        }

    // Adds up the whole list of possible gifts, since any one of them may be given. The names are
    // copied, so the count does not depend on the owl still being there.
    auto gifts = [names = owl->itemGifts] {
        int held = 0;
        for (const auto& name : names) held += ResourceInventory::CountResources(ResourceStruct(name));
        return held;
    };
    owl->Clicked();
    EXPECT_FALSE(DialogueManager::InDialogue()) << "too far away to talk";
    // Another talk ending elsewhere does not bring the owl's gift.
    Talk(Tale());
    EXPECT_EQ(gifts(), 0);
    EXPECT_EQ(Running(), "MoonOwl");

    const glm::vec3 perch = owl->GetTransform().Position();
    // About 2.1 units from the perch, near enough to talk.
    Teleport(perch.x + 1.5f, perch.z + 1.5f);
    owl->Clicked();
    ASSERT_TRUE(DialogueManager::InDialogue()) << "close by, the owl talks";
    // The scene being talked through must be the owl's own, because it is the end of that talk
    // which hands over the gift.
    EXPECT_EQ(DialogueManager::Instance().dialogueScene, owl->giveGift);
    EXPECT_EQ(gifts(), 0) << "the gift comes at the end of the talk";
    TalkThrough();
    EXPECT_EQ(Running(), "");
    EXPECT_EQ(gifts(), 1);
    // The owl has not flown off yet, so it can still be clicked and has to refuse by itself.
    owl->Clicked();
    EXPECT_EQ(gifts(), 1) << "a second click after the gift gives nothing";
    EXPECT_TRUE(owl->givenGiftToday_);
    Seconds(1);
    // Until the gift is collected game time may stand still, and the owl's leaving needs it to
    // run.
    Click("Collect");
    Seconds(1);
    EXPECT_FALSE(TimeManager::IsPaused()) << "collecting the gift gives game time back";
    Seconds(MoonOwl::LeaveDuration + 0.5);
    EXPECT_EQ(game->scene.FindComponent<MoonOwl>(), nullptr) << "the owl leaves once its gift is taken";
}

TEST_F(EventsTest, ThePracticeDummyTakesThePlayersSpellsAndNeverFalls) {
    DummyTarget* dummy = game->scene.FindComponent<DummyTarget>();
    ASSERT_NE(dummy, nullptr) << "the village has its dummy";
    const glm::vec3 at = dummy->GetTransform().Position();
    EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 18.f) << "it stands in the village";
    // Four units away, well within reach of a fight, so it is the dummy's own setting and not
    // distance that keeps it out of the automatic choice.
    Teleport(at.x + 4, at.z);
    Seconds(1.5);
    EXPECT_FALSE(CombatTargetSystem::InCombat()) << "walking up to it starts no fight";

    int warnings = 0;
    auto warned = CombatTargetSystem::onTargetFound.Connect([&] { ++warnings; });
    dummy->Clicked();
    EXPECT_EQ(CombatTargetSystem::GetTarget(), dummy);
    float rocked = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Frames(1);
        // The tilt swings back between hits, so the greatest value is kept instead of the last
        // one.
        rocked = std::max(rocked, glm::length(dummy->Tilt()));
    }
    EXPECT_TRUE(CombatTargetSystem::InCombat()) << "a tap makes it the player's target";
    EXPECT_GE(dummy->hitsTaken, 3) << "the player's spells reach it";
    EXPECT_GT(rocked, 3.f) << "every hit sets it rocking";
    EXPECT_FALSE(game->scene.FindComponents<DamageNumberUi>().empty()) << "each hit shows its number";
    EXPECT_EQ(game->scene.FindComponent<DummyTarget>(), dummy) << "it is never knocked down";
    EXPECT_EQ(warnings, 0) << "practice raises no \"A monster has spotted you!\"";
    // The handler writes to a local of this test, so it is cut off once the count has been
    // checked.
    warned.Disconnect();

    // The dummy stands less than 18 units from the origin and this spot is about 36 out, so at
    // least 18 units now lie between them.
    Teleport(34, 12);  // open sand, well clear of the dunes
    Seconds(2);
    EXPECT_FALSE(CombatTargetSystem::InCombat()) << "walking away ends the practice";
    Seconds(3);
    EXPECT_LT(glm::length(dummy->Tilt()), 0.5f) << "it settles upright again";
}

TEST_F(EventsTest, AStartledScarabFleesAtFullSpeedForItsEnduranceThenPlodsOnSweating) {
    ScarabBug* scarab = nullptr;
    // Picks the scarab with the largest x. The player comes from that side, so fleeing means a
    // falling x.
    for (ScarabBug* bug : game->scene.FindComponents<ScarabBug>())
        if (!scarab || bug->GetTransform().Position().x > scarab->GetTransform().Position().x) scarab = bug;
    ASSERT_NE(scarab, nullptr) << "scarabs live out in the dunes";
    // The waits below are built round these 3 seconds: 2.5 is still within them, and the further
    // second goes past them.
    ASSERT_EQ(scarab->enduranceSeconds, 3.f);
    const glm::vec3 start = scarab->GetTransform().Position();
    // Twenty units away must lie outside the alert radius for the calm check to mean anything.
    Teleport(start.x + 20, start.z);
    Seconds(1);
    EXPECT_FALSE(scarab->alerted) << "calm while the player is far";
    EXPECT_LT(glm::distance(scarab->GetTransform().Position(), start), 0.1f);

    // One and a half units inside the alert radius, on the same side as before.
    Teleport(start.x + scarab->alertRadius - 1.5f, start.z);
    Frames(2);
    EXPECT_TRUE(scarab->alerted);
    Seconds(2.5);
    EXPECT_FALSE(scarab->exhausted);
    EXPECT_EQ(scarab->navAgent->Speed(), scarab->moveSpeed);
    const glm::vec3 fled = scarab->GetTransform().Position();
    EXPECT_LT(fled.x, start.x - 4) << "it ran away from the player's side";
    EXPECT_FALSE(scarab->sweat->ActiveSelf());

    Seconds(1);
    EXPECT_TRUE(scarab->exhausted);
    // Tired, it keeps 60 percent of its speed: 5 units a second would become 3.
    EXPECT_FLOAT_EQ(scarab->navAgent->Speed(), scarab->moveSpeed * 0.6f);
    EXPECT_TRUE(scarab->sweat->ActiveSelf());
    // Moving the player far off must not calm the scarab or rest it.
    Teleport(40, 40);
    Seconds(2);
    EXPECT_TRUE(scarab->alerted && scarab->exhausted) << "alerted and tired for good";
}

TEST_F(EventsTest, TurtlesChangeTheirIdlePoseNowAndThen) {
    auto turtles = game->scene.FindComponents<Turtle>();
    ASSERT_FALSE(turtles.empty());
    Turtle& turtle = *turtles.front();
    std::set<int> poses;
    for (int change = 0; change < 10; ++change) {
        Seconds(Turtle::ChangeEvery);
        EXPECT_GE(turtle.IdleIndex, 0);
        EXPECT_LT(turtle.IdleIndex, Turtle::IdleCount);
        poses.insert(turtle.IdleIndex);
    }
    // The next pose may happen to be the same one again, so ten changes are asked for two
    // different poses and no more.
    EXPECT_GE(poses.size(), 2u) << "it does not keep one pose for a minute";
}

}  // namespace

TEST_F(EventsTest, AGoblinBandRushesThePlayerFannedOutAndItsLastGoblinEndsTheEvent) {
    Teleport(34, 12);  // open sand, well clear of the dunes
    Events::StartNamed("Goblins");
    Frames(2);
    std::vector<Goblin*> band = Goblins();
    ASSERT_EQ(band.size(), 5u) << "the authored band";
    const glm::vec3 player = PlayerController::Position();
    for (Goblin* goblin : band) {
        const float away = glm::distance(goblin->GetTransform().Position(), player);
        EXPECT_LT(away, 16.f) << "springs up round the player";
        // The spread is either 0, straight at the player, or -1, aimed a fixed distance to one
        // side. The distance check below covers both cases.
        ASSERT_TRUE(goblin->randomSpread_ == 0 || goblin->randomSpread_ == -1);
        const float aside = glm::distance(goblin->Aim(player), player);
        EXPECT_NEAR(aside, goblin->randomSpread_ ? Goblin::kSpread : 0.f, 1e-3f) << "half aim beside the player";
    }
    // The player's own spells stay out of it: the test deals the blows.
    for (Goblin* goblin : band) goblin->autoTarget = false;
    // They close in on a player who stands still, and hurt by touch.
    const float before = PlayerCombat::Health();
    // Sums the distances of the goblins alive at the call to the spot where the player stands.
    // Fewer goblins would shrink it too, which is why the player's spells are kept from them.
    auto spread = [&] {
        float total = 0;
        for (Goblin* goblin : Goblins()) total += glm::distance(goblin->GetTransform().Position(), player);
        return total;
    };
    const float atFirst = spread();
    Seconds(8);
    EXPECT_LT(spread(), 0.5f * atFirst) << "the band rushes in";
    EXPECT_LT(PlayerCombat::Health(), before) << "goblins hurt by contact";
    // Restores what the band took, so the player does not die during the rest of the test.
    PlayerCombat::SetHealth(PlayerCombat::MaxHealth());

    band = Goblins();
    // Stops one short, which leaves the last goblin untouched. Written as i + 1 because the size
    // is unsigned, and taking 1 from an empty list would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < band.size(); ++i) band[i]->GetObject().GetComponent<GoblinCombat>()->Damage(1000, false);
    Seconds(2);
    EXPECT_EQ(Goblins().size(), 1u);
    EXPECT_EQ(Running(), "Goblins") << "one goblin still stands";
    GoblinCombat* last = band.back()->GetObject().GetComponent<GoblinCombat>();
    // A light hit shows that damage alone does not end the event; the goblin has to fall.
    last->Damage(1, false);
    EXPECT_LT(last->life.Current(), last->life.Max());
    EXPECT_EQ(Running(), "Goblins");
    last->Damage(1000, true);
    EXPECT_EQ(band.back()->state, Goblin::State::Dead);
    // The times checked next must still count from the killing blow, not from this one.
    last->Damage(1000, false);  // nothing more to a fallen goblin
    Seconds(1.2);
    EXPECT_EQ(Running(), "Goblins") << "it falls, then goes";
    // In all 1.8 seconds after the blow: the goblin was still there at 1.2 and must be gone now.
    Seconds(0.6);
    EXPECT_TRUE(Goblins().empty());
    EXPECT_EQ(Running(), "") << "the last goblin gone ends the event";
}

TEST_F(EventsTest, TheGhostWaitsByItsTombstoneTalksGivesOneGiftAndFadesAway) {
    Teleport(-40, -26);
    Events::StartNamed("Ghost");
    Frames(2);
    Ghost* ghost = game->scene.FindComponent<Ghost>();
    ASSERT_NE(ghost, nullptr);
    engine::Object* stone = game->scene.FindObject("Tombstone");
    ASSERT_NE(stone, nullptr);
    // The place asked for is one unit along x from the stone, with a little room for the ground's
    // height.
    EXPECT_NEAR(glm::distance(ghost->GetTransform().Position(), stone->GetTransform().Position() + glm::vec3(1, 0, 0)), 0.f, 0.3f)
        << "appears beside its stone";
    EXPECT_TRUE(PopupInfoUi::Exists() && PopupInfoUi::Instance().IsShowing());
    Click("Go!");
    Seconds(8);
    // Eight seconds later the distance to the stone is still the same one unit, so this ghost has
    // not wandered.
    EXPECT_NEAR(glm::distance(ghost->GetTransform().Position(), stone->GetTransform().Position()), 1.f, 0.3f)
        << "the first ghost met stays by the stone";

    ghost->Clicked();
    EXPECT_FALSE(DialogueManager::InDialogue()) << "too far away to talk";
    auto gifts = [names = ghost->itemGifts] {
        int held = 0;
        for (const auto& name : names) held += ResourceInventory::CountResources(ResourceStruct(name));
        return held;
    };
    // The count before the talk is the base, so items held already do not spoil the check for a
    // single gift.
    const int held = gifts();
    const glm::vec3 at = ghost->GetTransform().Position();
    // 2.5 units to the side, close enough for the ghost to answer.
    Teleport(at.x + 2.5f, at.z);
    ghost->Clicked();
    ASSERT_TRUE(DialogueManager::InDialogue());
    EXPECT_EQ(Running(), "Ghost") << "the event runs on through the talk";
    TalkThrough();
    EXPECT_EQ(Running(), "") << "its talk done, the ghost ends the event";
    EXPECT_EQ(gifts(), held + 1);
    ghost->Clicked();
    EXPECT_FALSE(DialogueManager::InDialogue()) << "nothing more to say after the gift";
    Seconds(1);
    Click("Collect");
    Seconds(1);
    EXPECT_EQ(game->scene.FindComponent<Ghost>(), nullptr) << "faded away";

    // The next ghost, the stone's first visit behind it, drifts about near the stone.
    Events::StartNamed("Ghost");
    Frames(2);
    Click("Go!");
    Ghost* second = game->scene.FindComponent<Ghost>();
    ASSERT_NE(second, nullptr);
    const glm::vec3 start = second->GetTransform().Position();
    Seconds(8);
    // The first ghost held its place over the same 8 seconds, so real movement here marks the
    // difference.
    EXPECT_GT(glm::distance(second->GetTransform().Position(), start), 0.5f) << "it wanders";
}

TEST_F(EventsTest, GoblinsHeldAtTheEdgeOfTheSafeGroundGiveUpAndTheBandEnds) {
    // Without an active zone nothing would hold the goblins back, and the rest of the test would
    // mean nothing.
    ASSERT_TRUE(KeepOutZone::Active());
    Teleport(30, 4);
    Events::StartNamed("Goblins");
    Frames(2);
    for (Goblin* goblin : Goblins()) goblin->autoTarget = false;
    // The player slips into the safe ground after the band has appeared outside, so the goblins
    // chase someone they cannot reach.
    Teleport(0, 5);
    Seconds(Goblin::kGiveUpAfter - 1);
    ASSERT_FALSE(Goblins().empty());
    int waiting = 0;
    for (Goblin* goblin : Goblins()) {
        EXPECT_FALSE(KeepOutZone::Inside(goblin->GetTransform().Position())) << "kept out of the village";
        // Adds 1 for a goblin within 3 units of the zone's edge; the check before has shown that
        // it is not inside.
        waiting += KeepOutZone::DistanceFromCenter(goblin->GetTransform().Position()) < KeepOutZone::Instance().radius + 3.f;
    }
    EXPECT_GE(waiting, 2) << "the band waits at the edge";
    EXPECT_EQ(Running(), "Goblins");
    // Takes the wait from one second before the giving up to about one second after it.
    Seconds(2);
    for (Goblin* goblin : Goblins()) EXPECT_EQ(goblin->state, Goblin::State::Leaving) << "the band loses heart";
    // The leaving time plus one second, after which the goblins and their event should both be
    // gone.
    Seconds(Goblin::kLeaveTime + 1);
    EXPECT_TRUE(Goblins().empty()) << "off into the desert and gone";
    EXPECT_EQ(Running(), "") << "the band's event is over, so later events can come";
    // They vanish by a path other than death, so the kill count must stay untouched.
    EXPECT_EQ(EnemyCombat::Kills()["goblin"], 0) << "a goblin that left was not a kill";
}
