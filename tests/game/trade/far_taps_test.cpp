/*
 * Puts the player out of reach of five village characters in turn, taps each one, and checks that
 * the refusal text shows while that character's window stays closed. The cactus god's building has
 * to be owned before Play(), because Play() saves the authored state and then launches from it.
 * The table of characters is filled after Play(), since its pointers belong to the launched scene.
 */
#include <algorithm>
#include <functional>

#include "game/companions/camel.h"
#include "game/trade/cactus_god.h"
#include "game/trade/merchant.h"
#include "game/trade/time_shrine.h"
#include "game/villagers/tutorial_system.h"
#include "game/wizard/upgrade_wizard.h"
#include "trade_fixture.h"

namespace {

using namespace quorrin;

class FarTaps : public trade_test::TradeWorld {};

// A tap from too far on any of the village's traders and helpers is answered with "Come closer"
// (it used to be ignored) and opens nothing.
TEST_F(FarTaps, ATapFromTooFarSaysComeCloserAndOpensNothing) {
    Own("cactusGod", 1);
    Play();
    TutorialSystem::MarkSeen("timeShrines");
    struct Case {
        const char* name;
        engine::Component* character;
        const char* window;
    } cases[] = {
        {"merchant", Scene().FindComponent<Merchant>(), "MerchantChoice"},
        {"wizard", Scene().FindComponent<UpgradeWizard>(), "WizardShopUi"},
        {"cactus god", Scene().FindComponent<CactusGod>(), "CactusGodUi"},
        {"time shrine", Scene().FindComponent<TimeShrine>(), "TimeShrineUi"},
        {"camel", Scene().FindComponent<Camel>(), "CamelNameUi"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.character, nullptr) << c.name;
        auto& character = *static_cast<GameCharacter*>(c.character);
        const glm::vec3 at = character.GetTransform().Position();
        // An offset of 20 on both axes leaves the player about 28 units away along the ground.
        StandAt(at.x + 20, at.z + 20);
        character.Clicked();
        game->RealSeconds(0.3);
        const auto texts = VisibleTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Come closer"), texts.end()) << c.name;
        EXPECT_FALSE(ScreenUp(c.window)) << c.name;
    }
}

}  // namespace
