#include "engine/ui/ui_system.h"
#include "game/combat/cameras.h"
#include "game/combat/combat_target_system.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/ui/bottom_menu_ui.h"
#include "game/ui/interface_scale.h"
#include "player_fixture.h"

namespace {

using namespace quorrin;

// What the cameras show of the player and of a monster coming from the south (towards the
// camera, the bottom of the screen), with the bottom menu at every interface size.
class FramingTest : public testing_support::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        Teleport(40, 60);  // open desert
        Frames(60);
    }
    engine::UiSystem& Ui() { return *Scene().GetSystem<engine::UiSystem>(); }
    // The bottom menu's top edge, in window pixels down from the top.
    float MenuTop() {
        glm::vec2 min, max;
        BottomMenuUi::Instance().rect->CanvasBounds(min, max);
        return Ui().CanvasToScreen(max).y;
    }
    // A body from its feet up to `height`, as the main camera draws it: every point of it lies
    // inside the window and above the bottom menu.
    ::testing::AssertionResult InView(glm::vec3 feet, float height) {
        engine::Camera* camera = CameraReference::Main();
        const glm::vec2 window = Ui().ScreenSize();
        const float menu = MenuTop();
        for (float up = 0; up <= height + 1e-3f; up += height / 4) {
            const glm::vec3 seen = camera->WorldToScreenPoint(feet + glm::vec3(0, up, 0));
            if (seen.z <= 0 || seen.x < 0 || seen.x > window.x || seen.y < 0 || seen.y > menu)
                return ::testing::AssertionFailure() << up << " above the feet shows at " << seen.x << ", " << seen.y
                                                     << " (window " << window.x << " x " << window.y
                                                     << ", the menu from " << menu << " down)";
        }
        return ::testing::AssertionSuccess();
    }
    glm::vec3 GroundAt(glm::vec3 p) { return {p.x, testing_support::DrawnGround(Scene()).HeightAt(p.x, p.z).value_or(0.f), p.z}; }
};

TEST_F(FramingTest, WalkingThePlayerStandsAboveTheMenuWithRoomForAMonsterFromTheSouth) {
    for (int percent : {75, 100, 125, 150}) {
        InterfaceScale::Choose(percent);
        Frames(2);
        EXPECT_TRUE(InView(GroundAt(At()), 2.f)) << percent << " %: the player";
        // A mummy (2.6 tall) five steps south, coming for the player.
        EXPECT_TRUE(InView(GroundAt(At() + glm::vec3(0, 0, 5)), 2.6f)) << percent << " %: the monster";
    }
}

TEST_F(FramingTest, AMonsterAttackingFromTheSouthStaysInViewThroughTheFight) {
    InterfaceScale::Choose(150);  // the largest menu
    engine::Object& o = Scene().Instantiate("Enemy_mummy");
    o.GetTransform().SetPosition(GroundAt(At() + glm::vec3(0, 0, 7)));
    engine::Handle<engine::Object> mummy = &o;
    for (int i = 0; i < 120 && !CombatTargetSystem::InCombat(); ++i) Frames(1);
    ASSERT_TRUE(CombatTargetSystem::InCombat()) << "the fight began";
    // Half a second into the fight (the fight camera blending in, the mummy still well south)
    // to its end.
    Frames(30);
    int checks = 0;
    for (; checks < 40 && mummy && mummy->ActiveSelf(); ++checks) {
        EXPECT_TRUE(InView(GroundAt(mummy->GetTransform().Position()), 2.6f)) << "the mummy, check " << checks;
        EXPECT_TRUE(InView(GroundAt(At()), 2.f)) << "the player, check " << checks;
        Frames(6);
    }
    EXPECT_GT(checks, 6);
}

}  // namespace
