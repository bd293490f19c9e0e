#include <chrono>
#include <cmath>

#include "game/boot/world_scene.h"
#include "game/core/game_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/resource_inventory.h"
#include "game/villagers/tutorial_system.h"
#include "game/ui/canvas_menu_ui.h"
#include "game/trade/time_shrine.h"
#include "game/ui/popup_info_ui.h"
#include "trade_fixture.h"

namespace {

using namespace quorrin;
using namespace std::chrono_literals;

TEST(TimeShrineClock, TheWindowShowsMinutesAndSecondsOnly) {
    struct Case {
        // Hours are dropped, so 65 minutes shows 05:00. Parts of a second are cut off, so 359.6
        // shows 05:59, and a negative span shows zero.
        TimeShrine::Seconds span;
        const char* shown;
    } cases[] = {{60s, "01:00"}, {65min, "05:00"}, {359.6s, "05:59"}, {0s, "00:00"}, {-30s, "00:00"}, {3599s, "59:59"}};
    for (const auto& c : cases) EXPECT_EQ(TimeShrineUi::FormatTime(c.span), c.shown) << c.span.count();
}

class ShrineWorld : public trade_test::TradeWorld {
protected:
    // The game played, and the player beside the shrine (its help box read before).
    void Play() {
        TradeWorld::Play();
        StandBeside();
    }
    void StandBeside() {
        TutorialSystem::MarkSeen("timeShrines");
        StandAt(-6.f, -13.f);
    }
    TimeShrine& Shrine() { return *Scene().FindComponent<TimeShrine>(); }
    // The wall clock, fixed where the shrine's period began.
    void FixClock() { Scene().Time().wall.Fix(Shrine().activationTime); }
    void Move(std::chrono::seconds by) { Scene().Time().wall.Advance(by); }
    std::int32_t Held() {
        std::int32_t total = 0;
        for (const auto* entry : ResourceInventory::Get().Entries()) total += entry->second;
        return total;
    }
    void ClosePopups() {
        for (int i = 0; i < 10 && ScreenUp("PopupInfoUi"); ++i) {
            if (auto* popup = Scene().FindComponent<PopupInfoUi>()) popup->HandleClose();
            game->RealSeconds(0.6);
        }
    }
    // Seconds left, to the millisecond (the period is a float number of hours).
    double Left() { return std::round(Shrine().GetHoursLeft().count() * 1000) / 1000; }
    std::size_t Labels() { return Scene().FindComponents<TimeProgressUi>().size(); }
};

TEST_F(ShrineWorld, APeriodRunsOnTheWallClockAndTheGiftComesOnlyWithATap) {
    Play();
    ASSERT_TRUE(Shrine().active) << "a fresh period from the launch";
    FixClock();
    EXPECT_EQ(Left(), 360);

    // Game time standing still does not stop the wall clock.
    engine::Object& holder = Scene().CreateObject("Holder");
    TimeManager::Stop(holder);
    Move(5min);
    TimeManager::Continue(holder);
    EXPECT_EQ(Left(), 60);
    const std::int32_t before = Held();
    Shrine().Clicked();
    Frames(2);
    ASSERT_TRUE(ScreenUp("TimeShrineUi"));
    auto* window = Scene().FindComponent<TimeShrineUi>();
    EXPECT_EQ(window->timeLeft->Text(), "01:00");
    EXPECT_FALSE(window->collectButton->interactable);
    EXPECT_NEAR(window->progressSlider->Value(), 5.f / 6.f, 1e-3);

    // The bar's check mark says the gift can be collected: not at 95 %, nor a second before.
    auto* label = Shrine().progressUi.Get();
    ASSERT_NE(label, nullptr);
    Move(43s);
    Frames(1);
    EXPECT_TRUE(label->timeLabel->ActiveSelf());
    EXPECT_FALSE(label->checkMark->ActiveSelf()) << "17 s are left: nothing to collect yet";

    // Ready exactly at the end of its period; nothing comes by itself.
    Move(16s);
    Frames(1);
    EXPECT_FALSE(Shrine().IsComplete()) << "a second and a bit are still left";
    EXPECT_FALSE(label->checkMark->ActiveSelf());
    Move(1s);
    Frames(1);
    EXPECT_TRUE(Shrine().IsComplete());
    EXPECT_TRUE(label->checkMark->ActiveSelf());
    EXPECT_FALSE(label->timeLabel->ActiveSelf());
    EXPECT_TRUE(window->collectButton->interactable);
    EXPECT_TRUE(Shrine().notification->ActiveSelf());
    EXPECT_EQ(Held(), before);

    window->CollectTargetGift();
    EXPECT_EQ(Held(), before + 1);
    EXPECT_TRUE(Shrine().active) << "the next period starts at once";
    EXPECT_EQ(Left(), 360);
    EXPECT_FALSE(Shrine().notification->ActiveSelf());
    window->CollectTargetGift();  // twice in a row: nothing is ready
    EXPECT_EQ(Held(), before + 1);
    window->Close();
    game->RealSeconds(1);
    ClosePopups();
}

// A ready gift shows over the shrine by itself: the player need not open its window to learn it.
TEST_F(ShrineWorld, AReadyShrineShowsItsGiftInTheWorldWithoutItsWindow) {
    Play();
    FixClock();
    Move(5min);
    Frames(2);
    EXPECT_FALSE(Shrine().notification->ActiveSelf());
    Move(1min);
    Frames(2);
    EXPECT_FALSE(ScreenUp("TimeShrineUi"));
    EXPECT_TRUE(Shrine().notification->ActiveSelf());
    EXPECT_TRUE(Shrine().progressUi->checkMark->ActiveSelf());
}

// The period goes on across launches, kept in the save's own list of shrine states, and a
// collected gift starts the next period there too.
TEST_F(ShrineWorld, ThePeriodRunsOnAcrossLaunches) {
    Play();
    const auto began = Shrine().activationTime;
    FixClock();
    Move(2min);
    Frames(2);
    // The next launch, its wall clock standing at `at` from its first frame.
    auto relaunch = [&](TimeShrine::Clock::time_point at) {
        game.reset();
        game = std::make_unique<testing_support::Harness>();
        WorldScene::PrepareEngine(game->scene, true);
        Scene().Time().wall.Fix(at);
        WorldScene::Build(game->scene);
        Frames(1);
        Click("Play");
        Seconds(1);
        StandBeside();
    };
    relaunch(began + 4min);
    EXPECT_LT(std::chrono::abs(Shrine().activationTime - began), 100ns) << "not a fresh period (to the save's 100 ns)";
    EXPECT_EQ(Left(), 120);
    ASSERT_TRUE(GameManager::SaveData().timeShrines);
    EXPECT_EQ(GameManager::SaveData().timeShrines->Size(), 1u) << "one shrine, one state";

    Move(2min);
    Shrine().Clicked();
    Frames(2);
    ClosePopups();
    relaunch(began + 7min);
    EXPECT_EQ(Left(), 300) << "the period that began with the gift";
}

TEST(TimeShrineSave, DatesArePackedAsTheSaveWritesThem) {
    using Clock = TimeShrine::Clock;
    const Clock::time_point epoch{};
    EXPECT_EQ(static_cast<std::uint64_t>(TimeShrine::PackTime(epoch)), 621355968000000000ULL | (1ULL << 63))
        << "1970 in ticks from the year 1, kind local";
    const Clock::time_point now = Clock::time_point(std::chrono::seconds(1767225600)) + std::chrono::microseconds(1234567);
    Clock::time_point back;
    ASSERT_TRUE(TimeShrine::UnpackTime(TimeShrine::PackTime(now), back));
    EXPECT_EQ(back, now);
    // The kind bits do not change the moment: universal and unspecified dates read the same.
    const std::int64_t ticks = TimeShrine::PackTime(now) & ((1LL << 62) - 1);
    for (std::int64_t kind : {0LL, 1LL << 62}) {
        ASSERT_TRUE(TimeShrine::UnpackTime(ticks | kind, back));
        EXPECT_EQ(back, now);
    }
    EXPECT_FALSE(TimeShrine::UnpackTime(0, back)) << "the year 1 is no date of ours";
    EXPECT_EQ(TimeShrine::GuidOf("TimeShrine"), TimeShrine::GuidOf("TimeShrine"));
    EXPECT_NE(TimeShrine::GuidOf("TimeShrine"), TimeShrine::GuidOf("TimeShrine2"));
}

TEST_F(ShrineWorld, ATapWhenReadyGivesTheGiftAndTheNextTapOpensTheNewPeriod) {
    Play();
    FixClock();
    Move(6min);
    const std::int32_t before = Held();
    Shrine().Clicked();
    Frames(2);
    // A tap on a finished shrine hands over the gift directly and opens no window.
    EXPECT_EQ(Held(), before + 1);
    EXPECT_FALSE(ScreenUp("TimeShrineUi"));
    ClosePopups();
    Shrine().Clicked();
    Frames(2);
    EXPECT_EQ(Held(), before + 1);
    EXPECT_TRUE(ScreenUp("TimeShrineUi"));
}

TEST_F(ShrineWorld, AClockThatJumpsByHoursGivesNoNegativeTimeAndNoStormOfGifts) {
    Play();
    FixClock();
    // Set back three hours: the wait never grows beyond one period.
    Move(-3h);
    // The shrine notices the step back on a frame and begins its period again from the new time.
    // Otherwise the wait would be three hours and six minutes.
    Frames(2);
    EXPECT_EQ(Left(), 360);
    EXPECT_GE(Shrine().GetCompleteRatio(), 0);
    // This is still almost three hours before the first start, yet the period is over, as it
    // counts from the restart.
    Move(6min);
    EXPECT_TRUE(Shrine().IsComplete()) << "a period from the moment the clock went back";

    // Forward by five hours: one gift for one tap, however many periods the jump spans.
    Move(5h);
    EXPECT_EQ(Left(), 0);
    EXPECT_LE(Shrine().GetCompleteRatio(), 1.0);
    const std::int32_t before = Held();
    // Five hours hold fifty periods. If the next period began where the old one ended, the second
    // and third taps would find gifts too.
    for (int i = 0; i < 3; ++i) {
        Shrine().Clicked();
        Frames(1);
    }
    EXPECT_EQ(Held(), before + 1) << "the first tap takes the gift, the next ones see the new period";
    // Going back a second time, now in a period begun by a tap, must again leave one full period.
    Move(-2h);
    Frames(1);
    EXPECT_EQ(Left(), 360);
    game->RealSeconds(1);
    EXPECT_EQ(Labels(), 1u) << "one floating label, however many gifts";
    ClosePopups();
}

TEST_F(ShrineWorld, InCombatOrWithAMenuOpenATapOnlyExplains) {
    Play();
    FixClock();
    Move(6min);
    engine::Object& menu = Scene().CreateObject("Menu");
    auto& group = Ui().Root().Add<engine::FadeGroup>("SomeMenu");
    // The gift is ready, so only the open menu can be what holds it back.
    CanvasMenuUi::Show(group);
    const std::int32_t before = Held();
    Shrine().Clicked();
    Frames(2);
    EXPECT_EQ(Held(), before);
    EXPECT_TRUE(ScreenUp("TemporaryTextUi"));
    // Takes the menu down again so that it isn't left registered as open.
    CanvasMenuUi::Hide(group, 0);
    (void)menu;
}

TEST_F(ShrineWorld, WalkingPastTheFirstTimeRaisesItsHelpBox) {
    TradeWorld::Play();
    EXPECT_FALSE(TutorialSystem::IsSeen("timeShrines"));
    StandAt(-6.f, -13.f);
    Seconds(0.5);
    EXPECT_TRUE(TutorialSystem::IsSeen("timeShrines"));
}

}  // namespace
