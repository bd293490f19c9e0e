/*
 * Checks when delayed calls run: after real seconds even while game time is stopped, in the order
 * asked, and a frame later when asked for by another call. The last test joins this to popups,
 * using a component that schedules a call each frame to hit the exact frame in which a closing
 * window is marked closed but still exists.
 */
#include "game/core/time_manager.h"
#include "game/villagers/invoker.h"
#include "game/ui/ui_element.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

TEST_F(QuestsTest, ADelayedCallRunsOnRealTimeWhileGameTimeStandsStill) {
    Play();
    TimeManager::Stop(Scene().CreateObject("Holder"));
    std::vector<int> calls;
    Invoker::InvokeDelayed([&] { calls.push_back(1); }, 1.f);
    Invoker::InvokeDelayed([&] { calls.push_back(2); }, 1.f);
    // The waits straddle the one-second delay: 0.9 is too early, and 0.9 + 0.15 = 1.05 is past it.
    game->RealSeconds(0.9);
    EXPECT_TRUE(calls.empty());
    game->RealSeconds(0.15);
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "in the order they were asked";
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_GT(Invoker::Instance().RealDeltaTime(), 0.f);
}

TEST_F(QuestsTest, ACallAskedForWhileCallsRunWaitsForTheNextFrame) {
    Play();
    int inner = 0;
    std::uint64_t outerFrame = 0, innerFrame = 0;
    Invoker::InvokeDelayed(
        [&] {
            outerFrame = Scene().FrameCount();
            // A delay of zero still means the next frame here. Were it run in the same pass, a
            // call that keeps asking for itself would never let the frame end.
            Invoker::InvokeDelayed([&] {
                ++inner;
                innerFrame = Scene().FrameCount();
            }, 0.f);
        },
        0.f);
    Frames(3);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerFrame, outerFrame + 1);
}

// Asks the scheduler for a call every frame; each runs in that frame, after its routines.
class EveryFrame : public engine::Component {
public:
    std::function<void()> call;
    void Update() override { Invoker::InvokeDelayed(call, 0.f); }
};

// A scheduled call that raises a popup in the very frame in which the last popup's window
// removes itself still gets its popup shown.
TEST_F(QuestsTest, APopupFromAScheduledCallInTheFrameTheOldWindowGoesIsShown) {
    Play();
    PopupInfoUi::ShowIfAvailable(PopupData("First", "One", "Okay", "star", false, true, true));
    Seconds(0.6);
    engine::Handle<engine::Object> oldWindow = &PopupInfoUi::Instance().GetObject();
    bool raised = false;
    auto& probe = Scene().CreateObject("Probe").AddComponent<EveryFrame>();
    probe.call = [&] {
        // The handle turns false once the window is destroyed, so a live handle on a closed
        // element picks out the frame wanted. The flag keeps the call, which comes every frame,
        // from raising a second popup.
        if (raised || !oldWindow || !oldWindow->GetComponent<UiElement>()->IsClosed()) return;
        raised = true;
        PopupInfoUi::ShowIfAvailable(PopupData("Later", "Two", "Thanks", "star", false, true, true));
    };
    Click("Okay");
    game->RealSeconds(0.7);
    ASSERT_TRUE(raised) << "the call ran in the frame the old window removed itself";
    EXPECT_FALSE(oldWindow);
    EXPECT_TRUE(Live("PopupInfoUi"));
    EXPECT_TRUE(Visible("Later"));
    // The new popup must hold time stopped although the old one has just let go of it.
    EXPECT_EQ(TimeScale(), 0);
    Click("Thanks");
    Seconds(0.6);
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
}

}  // namespace
