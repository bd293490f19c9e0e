#include <chrono>
#include <cmath>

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
        TimeShrine::Seconds span;
        const char* shown;
    } cases[] = {{60s, "01:00"}, {65min, "05:00"}, {359.6s, "05:59"}, {0s, "00:00"}, {-30s, "00:00"}, {3599s, "59:59"}};
    for (const auto& c : cases) EXPECT_EQ(TimeShrineUi::FormatTime(c.span), c.shown) << c.span.count();
}

class ShrineWorld : public trade_test::TradeWorld {
protected:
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

    // The bar's check mark comes at 95 %: 5.7 minutes of 6.
    auto* label = Shrine().progressUi.Get();
    ASSERT_NE(label, nullptr);
    Move(41s);
    Frames(1);
    EXPECT_TRUE(label->timeLabel->ActiveSelf());
    Move(2s);
    Frames(1);
    EXPECT_FALSE(label->timeLabel->ActiveSelf());
    EXPECT_TRUE(label->checkMark->ActiveSelf());

    // Ready exactly at the end of its period; nothing comes by itself.
    Move(16s);
    Frames(1);
    EXPECT_FALSE(Shrine().IsComplete()) << "a second and a bit are still left";
    Move(1s);
    Frames(1);
    EXPECT_TRUE(Shrine().IsComplete());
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

TEST_F(ShrineWorld, ATapWhenReadyGivesTheGiftAndTheNextTapOpensTheNewPeriod) {
    Play();
    FixClock();
    Move(6min);
    const std::int32_t before = Held();
    Shrine().Clicked();
    Frames(2);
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
    Frames(2);
    EXPECT_EQ(Left(), 360);
    EXPECT_GE(Shrine().GetCompleteRatio(), 0);
    Move(6min);
    EXPECT_TRUE(Shrine().IsComplete()) << "a period from the moment the clock went back";

    // Forward by five hours: one gift for one tap, however many periods the jump spans.
    Move(5h);
    EXPECT_EQ(Left(), 0);
    EXPECT_LE(Shrine().GetCompleteRatio(), 1.0);
    const std::int32_t before = Held();
    for (int i = 0; i < 3; ++i) {
        Shrine().Clicked();
        Frames(1);
    }
    EXPECT_EQ(Held(), before + 1) << "the first tap takes the gift, the next ones see the new period";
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
    CanvasMenuUi::Show(group);
    const std::int32_t before = Held();
    Shrine().Clicked();
    Frames(2);
    EXPECT_EQ(Held(), before);
    EXPECT_TRUE(ScreenUp("TemporaryTextUi"));
    CanvasMenuUi::Hide(group, 0);
    (void)menu;
}

TEST_F(ShrineWorld, WalkingPastTheFirstTimeRaisesItsHelpBox) {
    Play();
    EXPECT_FALSE(TutorialSystem::IsSeen("timeShrines"));
    StandAt(-6.f, -13.f);
    Seconds(0.5);
    EXPECT_TRUE(TutorialSystem::IsSeen("timeShrines"));
}

}  // namespace
