/*
 * Drives the running game by clicks and passing time and checks what the gold counter and the
 * backpack show. Each test launches, presses Play, changes the economy through its static services
 * and then lets time pass before it reads the widgets, because the displays move towards a new
 * state instead of jumping to it. The waits are therefore part of the checks: a short one looks
 * into the middle of an animation, a longer one at its end.
 */
#include "engine/ui/ui_system.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/economy/economy_ui.h"
#include "game/economy/inventory_ui.h"
#include "game/economy/resource_inventory.h"
#include "game/ui/ui_state.h"
#include "game/core/game_manager.h"
#include "game/enemies/enemy_spawner.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;

// Compares whole strings, so a text that merely contains the item does not count as found.
bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class DisplaysTest : public testing_support::WorldTest {
protected:
    engine::Scene& Scene() { return game->scene; }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }
    void Play() {
        Click("Play");
        Seconds(2);
        Alone();
        Seconds(0.5);
    }
    // The gatherer is watched on its own: wandering enemies (placed by the random source, so
    // anywhere) would start fights, and the first-fight warning would stop the game.
    void Alone() {
        // Spawning stops before the kill, so that no later spawn brings enemies back.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
    }
    // Horizontal place of the whole counter on the canvas; the slide test compares it with the
    // place noted while hidden.
    float CounterX() { return EconomyUi::Instance().uiGroup->CanvasPosition().x; }
};

TEST_F(DisplaysTest, TheGoldCounterCountsToANewBalanceAndPulsesItsCoinASecondLater) {
    Launch();
    Play();
    auto& counter = EconomyUi::Instance();
    // The expected text of 100 rests on a balance of 25 at the start of play: 25 + 75.
    EconomySystem::AddGold(75);
    Seconds(1.5);
    EXPECT_EQ(counter.goldAmount->Text(), "100");

    EconomySystem::AddGold(30);
    Seconds(0.4);
    const int midway = std::stoi(counter.goldAmount->Text());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 130) << "it counts up rather than jumping";
    Seconds(0.85);  // 1.25 s after the change: the pulse is at its biggest
    EXPECT_EQ(counter.goldAmount->Text(), "130");
    EXPECT_GT(counter.goldIcon->rect.scale.x, 1.3f);
    // This makes 1.75 s since the change, by which time the pulse must be back at normal size.
    Seconds(0.5);
    EXPECT_NEAR(counter.goldIcon->rect.scale.x, 1.f, 1e-3f);
    EXPECT_NEAR(counter.goldIcon->rect.rotation, 0.f, 1e-3f) << "the wobble ends upright";

    // Quick changes: the last one started decides the number, and pulses never stack up.
    for (int i = 0; i < 4; ++i) {
        // Every 0.3 s a new change arrives while the count and pulse of the one before still run.
        // The balance goes from 130 to 134, and a pulse that started from an already enlarged coin
        // would leave the scale off 1.
        EconomySystem::AddGold(1);
        Seconds(0.3);
    }
    Seconds(2.5);
    EXPECT_EQ(counter.goldAmount->Text(), "134");
    EXPECT_NEAR(counter.goldIcon->rect.scale.x, 1.f, 1e-3f);
}

TEST_F(DisplaysTest, TheGoldCounterSlidesOutBehindTheTitleAndAShowMidSlideWins) {
    Launch();
    Frames(2);
    EXPECT_TRUE(EconomyUi::Instance().IsHidden()) << "hidden at once behind the title";
    // Noted before Play brings the counter in, as the reference for both later position checks.
    const float hidden = CounterX();
    Play();
    EXPECT_FALSE(EconomyUi::Instance().IsHidden());
    // Shown, the counter stands MoveDistance lower in x than when hidden.
    EXPECT_NEAR(CounterX(), hidden - EconomyUi::MoveDistance, 0.5f);

    EconomyUi::Hide(false);
    // A full second lets the hide finish, so the show starts from the hidden place and is still
    // under way three frames later.
    Seconds(1);
    EconomyUi::Show();
    Frames(3);
    EconomyUi::Hide(true);  // dropped: the show is still sliding
    Seconds(1);
    EXPECT_FALSE(EconomyUi::Instance().IsHidden());
    EXPECT_NEAR(CounterX(), hidden - EconomyUi::MoveDistance, 0.5f);
}

TEST_F(DisplaysTest, TheBackpackListsWhatIsHeldOneEntryAfterAnotherWhileTimeStandsStill) {
    Launch();
    Play();
    const char* held[] = {"Stone", "Clay", "Ankh", "Dates", "Bone"};
    for (const char* name : held) ResourceInventory::Add(ResourceStruct(std::string(name)), 3);
    // Joins the Clay already held, 3 + 4 = 7, and must not make a sixth entry.
    ResourceInventory::Add(ResourceStruct(std::string("Clay")), 4);
    Frames(1);

    Click("Items");
    EXPECT_TRUE(Has(LiveScreenNames(), "InventoryUi"));
    EXPECT_EQ(Scene().Time().game.timeScale, 0) << "the backpack holds the game";
    // Searches the scene anew on each call, since entries keep appearing, and passes over those
    // already on their way out.
    auto entries = [&] {
        std::vector<const InventoryItemUi*> found;
        for (auto* entry : Scene().FindComponents<InventoryItemUi>())
            if (!entry->GetObject().IsDestroying()) found.push_back(entry);
        return found;
    };
    const auto first = entries().size();
    EXPECT_GE(first, 1u);
    EXPECT_LT(first, 5u) << "entries pop in one after another";
    Ui().UpdateLayout();
    // The remaining entries must arrive although the game's time scale is 0, so their appearance
    // cannot hang on scaled game time.
    Seconds(0.6);
    // Asserted, because the loop below indexes five entries.
    ASSERT_EQ(entries().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(entries()[i]->Data()->resourceName, held[i]) << "inventory order";
    EXPECT_EQ(entries()[1]->amountText->Text(), "7");
    EXPECT_TRUE(Has(VisibleTexts(), "Stone"));

    Click("Close");
    Seconds(0.5);
    EXPECT_FALSE(Has(LiveScreenNames(), "InventoryUi"));
    EXPECT_EQ(Scene().Time().game.timeScale, 1);
}

TEST_F(DisplaysTest, PressingAnEntryTellsWhatItIsForAndWobblesItOnce) {
    Launch();
    Play();
    ResourceInventory::Add(ResourceStruct(std::string("Stone")), 2);
    Click("Items");
    Seconds(0.6);
    auto* entry = Scene().FindComponent<InventoryItemUi>();
    ASSERT_TRUE(entry);
    auto& input = Scene().GetInput();
    // Taken once the entry has had 0.6 s to pop in; both presses use this same point.
    const glm::vec2 at = Ui().ScreenCenter(*entry->button_);
    // A press and its release each get a frame of their own, so the screen reacts to one before
    // the other comes.
    auto press = [&] {
        input.PointerPress(at);
        Frames(1);
    };
    auto release = [&] {
        input.PointerRelease(at);
        Frames(1);
    };
    press();
    EXPECT_TRUE(Has(LiveScreenNames(), "TooltipUi"));
    EXPECT_TRUE(entry->IsSpinning());
    release();
    Seconds(0.25);  // the first tooltip has gone; the wobble still runs
    EXPECT_FALSE(Has(LiveScreenNames(), "TooltipUi"));
    ASSERT_TRUE(entry->IsSpinning());
    press();
    // The first wobble was still running 0.25 s after its release. Had the second press started a
    // new one, it would still run after these 0.2 s, so a still entry proves it was not restarted.
    Seconds(0.2);  // held down
    EXPECT_TRUE(Has(VisibleTexts(), "Plain sandstone from the dunes. Every building needs some."))
        << "a second press shows it again";
    EXPECT_FALSE(entry->IsSpinning()) << "but the wobble ran once and is over";
    release();
    Seconds(0.3);
    EXPECT_NEAR(entry->itemImage->rect.rotation, 0.f, 1e-3f);
}

TEST_F(DisplaysTest, AnEmptyBackpackSaysHowToFillIt) {
    Launch();
    Play();
    Click("Items");
    Seconds(0.5);
    // The line break is part of the one text, which must match as a whole.
    EXPECT_TRUE(Has(VisibleTexts(), "Nothing in here yet.\nWalk into flowers, stones and coins in the desert to gather them."));
}

}  // namespace
