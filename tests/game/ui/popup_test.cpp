/*
 * Follows popups through the static queue and the one window that shows them. A raised popup joins
 * the queue, a press on its button closes it and brings the next, and when the queue is empty time
 * resumes and the window fades out. The harder cases raise a popup at an awkward moment: over
 * another one, during the last fade, or in the very frame the window removes itself. Most presses
 * come after a wait for the panel to pop in, and those waits are in real time because a popup may
 * hold game time at zero.
 */
#include "game/ui/canvas_menu_ui.h"
#include "game/ui/popup_info_ui.h"
#include "interface_fixture.h"
#include "support/draw_order.h"

using quorrin::PopupChain;
using quorrin::PopupData;
using quorrin::PopupInfoUi;

namespace {

// The heading also makes the body, so "First" reads "About First". Each test gives its buttons
// different captions, which lets Click tell which popup is up.
PopupData Notice(const std::string& heading, const std::string& button, bool pauseTime = true) {
    return PopupData(heading, "About " + heading, button, "star", true, true, pauseTime);
}

}  // namespace

class PopupTest : public testing_support::InterfaceTest {
protected:
    // The panel pops in over 0.5 s of real time; a player presses once it is there.
    void Settle() { h.RealSeconds(0.6); }
    long Windows() { return Count(quorrin::LiveScreenNames(), "PopupInfoUi"); }
};

TEST_F(PopupTest, QueuedPopupsShowOneAfterAnotherInOneWindowThenTimeResumes) {
    PopupInfoUi::ShowIfAvailable(Notice("First", "One"));
    // Only the first popup asks for time to stop. The later ones do not, yet time has to stay
    // stopped while they are shown.
    PopupInfoUi::ShowIfAvailable(Notice("Second", "Two", false));
    PopupInfoUi::ShowIfAvailable(Notice("Third", "Three", false));
    Settle();
    EXPECT_TRUE(Visible("First"));
    EXPECT_FALSE(Visible("Second"));
    EXPECT_EQ(Windows(), 1);
    // The popup on show still counts: it leaves the queue when it is closed, not when it appears.
    EXPECT_EQ(PopupChain::GetLength(), 3);
    EXPECT_EQ(TimeScale(), 0);
    // Kept to compare addresses later: the same window has to show the next popup, not a new one
    // that looks alike.
    const PopupInfoUi* window = &PopupInfoUi::Instance();

    Click("One");
    Settle();
    EXPECT_TRUE(Visible("Second"));
    EXPECT_EQ(&PopupInfoUi::Instance(), window);
    EXPECT_EQ(TimeScale(), 0) << "time stays stopped until the queue empties";
    Click("Two");
    Settle();
    EXPECT_TRUE(Visible("Third"));
    Click("Three");

    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(quorrin::CanvasMenuUi::AnyOpen()) << "one window showing three popups is one open panel";
    // The window is still there at 0.4 s and gone by 0.6 s, while time and the open-panel registry
    // were already free at the press.
    h.RealSeconds(0.4);
    EXPECT_EQ(h.scene.FindComponents<PopupInfoUi>().size(), 1u);
    h.RealSeconds(0.2);
    EXPECT_TRUE(h.scene.FindComponents<PopupInfoUi>().empty());
    EXPECT_EQ(Windows(), 0);
}

TEST_F(PopupTest, ItemPopupReplacesTheShownPopupAndTheQueueGoesOn) {
    PopupInfoUi::ShowIfAvailable(Notice("Mission Complete", "Nice"));
    PopupInfoUi::ShowIfAvailable(Notice("Special Event", "Go!"));
    // Lets the first popup come up, so the item popup has something to replace.
    h.Frame();
    PopupInfoUi::ShowItemPopup("A shiny ankh", "ankh");
    Settle();
    EXPECT_TRUE(Visible("Found Something!"));
    EXPECT_TRUE(Visible("A shiny ankh"));
    EXPECT_FALSE(Visible("Mission Complete"));
    // The two are the replaced popup and the one waiting. Collecting the item uses up the replaced
    // entry, so "Special Event" comes next and not "Mission Complete".
    EXPECT_EQ(PopupChain::GetLength(), 2) << "the item popup does not join the queue";

    Settle();
    Click("Collect");
    Settle();
    EXPECT_TRUE(Visible("Special Event"));
    Settle();
    Click("Go!");
    EXPECT_FALSE(Visible("Mission Complete")) << "the replaced popup is not shown again";
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PopupTest, ItemPopupWithNothingQueuedIsTheOnlyEntry) {
    // With no popup to replace, the item popup becomes an entry itself, so the length is 1 and
    // closing it empties the queue and frees time.
    PopupInfoUi::ShowItemPopup("25 Gold", "coin");
    h.Frame();
    EXPECT_EQ(PopupChain::GetLength(), 1);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(audio->Log().plays.empty());
    EXPECT_FLOAT_EQ(audio->Log().plays.back().volume, PopupInfoUi::EffectVolume);
    Settle();
    Click("Collect");
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
}

// The found-item stars burst from behind the card: they never cover its words, and they fly
// out past its edges, where they are seen.
TEST_F(PopupTest, TheFoundItemStarsBurstFromBehindTheCard) {
    PopupInfoUi::ShowItemPopup("A shiny ankh", "ankh");
    for (int i = 0; i < 24; ++i) h.Frame();  // 0.4 s into the 0.7 s spray
    auto& popup = PopupInfoUi::Instance();
    glm::vec2 min, max;
    popup.panel->CanvasBounds(min, max);
    int outside = 0;
    for (const auto& spark : popup.sprayParticles->Children()) {
        // The word is the first argument and the spark the second: the word has to be drawn over
        // the spark.
        EXPECT_TRUE(testing_support::DrawnOver(*ui, *popup.headingText, *spark));
        EXPECT_TRUE(testing_support::DrawnOver(*ui, *popup.bodyText, *spark));
        const glm::vec2 at = spark->CanvasPosition();
        // Past any one edge is enough to count as outside the card.
        if (at.x < min.x || at.x > max.x || at.y < min.y || at.y > max.y) ++outside;
    }
    // Leaves room for two stars that are still over the card at this moment.
    EXPECT_GE(outside, 8) << "of 10 stars";
}

// A popup raised while the window fades out after its last close takes the window back: the
// fade-out is cancelled and the window stays until that popup is closed too.
TEST_F(PopupTest, PopupRaisedDuringTheFinalFadeOutReusesTheWindow) {
    PopupInfoUi::ShowIfAvailable(Notice("First", "One"));
    Settle();
    Click("One");
    // Half way through the fade. The assertion below makes sure the window is still there and
    // closing, or the test would not meet its case.
    h.RealSeconds(0.25);
    ASSERT_TRUE(PopupInfoUi::Instance().IsClosing());
    const PopupInfoUi* window = &PopupInfoUi::Instance();

    PopupInfoUi::ShowIfAvailable(Notice("Late", "Late Button"));
    // Longer than what was left of the fade, so a fade that had not been cancelled would have
    // taken the window away by now.
    h.RealSeconds(1.0);
    EXPECT_EQ(&PopupInfoUi::Instance(), window);
    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(Visible("Late"));
    EXPECT_EQ(TimeScale(), 0);
    // Taking the window back registers its panel once; a second entry would keep the player
    // standing still after the close.
    EXPECT_EQ(Count(quorrin::OpenMenuNames(), "PopupInfoUi"), 1);

    Click("Late Button");
    h.RealSeconds(0.6);
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PopupTest, EntriesLeftByAWindowThatWentAwayAreShownByTheNextOne) {
    // Puts an entry in the queue without asking for a window, as if its window had gone.
    PopupChain::AddPopup(Notice("Left Behind", "Okay"));
    // The new popup goes to the end of the queue and the window shows the front, so the older
    // entry is seen first.
    PopupInfoUi::ShowIfAvailable(Notice("Newer", "Fine"));
    Settle();
    EXPECT_TRUE(Visible("Left Behind"));
    Settle();
    Click("Okay");
    Settle();
    EXPECT_TRUE(Visible("Newer"));
}

namespace {
// Raises a popup from its late update, after the frame's routines, in the frame in which the
// old window it watches has just queued its own removal.
class LateRaiser : public engine::Component {
public:
    // A handle and not a pointer, because the window is expected to go away while it is being
    // watched.
    engine::Handle<engine::Object> watched;
    bool raised = false;
    void LateUpdate() override {
        auto* window = watched.Get();
        // The null test comes before the component is read. Once raised, the popup is not raised
        // again, though this runs every frame.
        if (raised || !window || !window->GetComponent<quorrin::UiElement>()->IsClosed()) return;
        raised = true;
        PopupInfoUi::ShowIfAvailable(Notice("Same Frame", "Thanks"));
    }
};
}  // namespace

TEST_F(PopupTest, PopupRaisedInTheFrameTheOldWindowRemovesItselfIsShown) {
    PopupInfoUi::ShowIfAvailable(Notice("First", "One"));
    Settle();
    // Made once the window is up, so there is something to watch before the press that closes it.
    auto& raiser = h.scene.CreateObject("raiser").AddComponent<LateRaiser>();
    raiser.watched = &PopupInfoUi::Instance().GetObject();
    Click("One");
    h.RealSeconds(0.6);
    // Makes sure the popup really was raised, so the checks below speak of that popup and not of a
    // missed moment.
    ASSERT_TRUE(raiser.raised);

    EXPECT_EQ(Windows(), 1);
    EXPECT_TRUE(Visible("Same Frame"));
    EXPECT_EQ(TimeScale(), 0);
    Settle();
    Click("Thanks");
    h.RealSeconds(0.6);
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(PopupChain::GetLength(), 0);
    EXPECT_EQ(TimeScale(), 1);
}

namespace {

// A found-item popup raised at any moment of the previous popup's fade-out gives game time back
// once it is collected.
TEST_F(PopupTest, AnItemPopupRaisedWhileTheLastOneFadesGivesTimeBackWhenCollected) {
    // The window goes about half a second after the close. The delays cover the press itself, the
    // fade, the moments just before and after its end, and a window that is already gone.
    for (double delay : {0.0, 0.1, 0.3, 0.49, 0.51, 0.7}) {
        PopupInfoUi::ShowIfAvailable(Notice("Special", "Go!"));
        Settle();
        Click("Go!");
        h.RealSeconds(delay);
        PopupInfoUi::ShowItemPopup("A moonstone", "star");
        Settle();
        EXPECT_TRUE(Visible("Found Something!")) << "raised " << delay << " s into the fade";
        EXPECT_EQ(TimeScale(), 0);
        Click("Collect");
        // The rounds share one scene, so this also clears the window away before the next delay is
        // tried.
        h.RealSeconds(0.6);
        EXPECT_EQ(Windows(), 0) << "raised " << delay << " s into the fade";
        EXPECT_EQ(TimeScale(), 1) << "raised " << delay << " s into the fade";
    }
}

}  // namespace
