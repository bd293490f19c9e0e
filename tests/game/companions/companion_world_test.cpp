/*
 * Plays the real world from its title screen and watches the Tobbins and camels in it: joining,
 * waiting, fighting, levelling, naming, riding and coming back from a save. Play starts a game and
 * quiets the monsters, Teleport puts the player near the figure under test, and taps, keys or
 * buttons then drive the game while frames run. Launch starts the game over, so after it figures
 * are looked up again by name. Later tests compare the ridden camel part by part with the one in
 * the world and load a deliberately broken save.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "game/combat/combat_automation.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/game_manager.h"
#include "game/core/time_manager.h"
#include "game/economy/economy_system.h"
#include "game/enemies/enemy_spawner.h"
#include "game/companions/camel.h"
#include "game/companions/friend.h"
#include "game/core/companion_roster.h"
#include "game/villagers/dialogue_manager.h"
#include "game/save/binary_data_saver.h"
#include "game/ui/ui_factory.h"
#include "support/drawn_ground.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
// Offsets from these points decide whether the player is near enough to be followed or to tap, so
// they must match where the world places Moss and the dune camel.
const glm::vec3 kMossHome{30, 0, -12};
const glm::vec3 kDuneCamel{25, 0, 4};

// Something to fight that writes down every blow it takes.
struct Sandbag : Target, IDamageable<float> {
    // One entry a blow, in order; the crit flag is dropped, so a crit shows only in its amount.
    std::vector<float> blows;
    void Damage(float amount, bool) override { blows.push_back(amount); }
};

// What a figure shows, part by part: the tint, the mean colour painted on the mesh and the size
// the part is drawn at.
struct PartLook {
    glm::vec4 tint, paint;
    glm::vec3 size;
};
// Walks the figure depth first and files each part with a mesh under its object name. Names must
// differ within a figure, since a later part overwrites an earlier one of the same name; parts
// without a mesh are passed over but their children are still visited.
void CollectLooks(const engine::Object& object, std::map<std::string, PartLook>& looks) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh) {
        glm::vec4 paint(0.f);
        for (const auto& v : renderer->mesh->vertices) paint += v.color;
        // Dividing by at least 1 keeps a mesh without vertices from giving 0/0, which as NaN would
        // fail the comparisons made with it.
        paint /= static_cast<float>(std::max<std::size_t>(1, renderer->mesh->vertices.size()));
        // The mesh's own extent times the scale inherited from its parents, so a camel at 1.4 has
        // parts 1.4 times as large, and a part resized on the way shows up.
        const glm::vec3 size = (renderer->mesh->BoundsMax() - renderer->mesh->BoundsMin()) * object.GetTransform().LossyScale();
        looks[object.Name()] = {renderer->SharedMaterial()->color, paint, size};
    }
    for (const engine::Object* child : object.Children()) CollectLooks(*child, looks);
}
engine::Object* FindUnder(engine::Object& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (engine::Object* child : root.Children())
        if (engine::Object* found = FindUnder(*child, name)) return found;
    return nullptr;
}
std::map<std::string, PartLook> Looks(const engine::Object& root) {
    std::map<std::string, PartLook> looks;
    CollectLooks(root, looks);
    return looks;
}

// Leaves height out, so a slope or a raised pivot doesn't count as distance: (0, 5, 0) and (3, 1,
// 4) are 5 apart.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The real world, played from the title, with the wandering monsters and the first-fight
// warnings out of the way so that only the companions and camels are watched.
class CompanionsTest : public testing_support::WorldTest {
protected:
    void Play() {
        Launch();
        Click("Play");
        Seconds(2);
        // Both calls are needed: removing the monsters alone would let new ones come, and stopping
        // the spawner alone would leave those already there.
        EnemySpawner::StopSpawning();
        EnemySpawner::KillAll();
        GameManager::SeenTutorials().Add(std::string("carefulMummies"));
        GameManager::SeenTutorials().Add(std::string("friendCombat"));
        Frames(2);
    }
    void Teleport(glm::vec3 at) {
        // Passes on x and z only: the height in at is ignored. The frames after it let the game
        // act on the new place before a test taps or looks.
        CombatAutomation::Teleport(game->scene, std::to_string(at.x) + " " + std::to_string(at.z));
        Frames(2);
    }
    Friend& Tobbin(const std::string& name) {
        auto* object = game->scene.FindObject(name);
        if (!object || !object->GetComponent<Friend>()) throw std::runtime_error("no Tobbin " + name);
        return *object->GetComponent<Friend>();
    }
    Camel& CamelCalled(const std::string& id) {
        auto* object = game->scene.FindObject(id);
        if (!object || !object->GetComponent<Camel>()) throw std::runtime_error("no camel " + id);
        return *object->GetComponent<Camel>();
    }
    glm::vec3 PlayerAt() { return PlayerController::Position(); }
    // Moss met and introduced, following the player who stands beside its home.
    Friend& MossFollowing() {
        Play();
        Teleport(kMossHome + glm::vec3(2.5f, 0, 0));
        Seconds(0.3);
        Friend& moss = Tobbin("Moss");
        // Moss joins at 2.5 units, where 5 is too far. Its dialogue is marked as seen, so the next
        // tap tells it to wait instead of introducing it. The check below is an EXPECT because
        // gtest's ASSERT macros can't be used in a function that returns a value.
        GameManager::SeenTutorials().Add(moss.dialogue->dialogueId);
        EXPECT_EQ(moss.state, Friend::State::Follow);
        return moss;
    }
    CamelNameUi* NamingScreen() { return game->scene.FindComponent<CamelNameUi>(); }
};

TEST_F(CompanionsTest, ATobbinFollowsOnceThePlayerComesNearWaitsOnATapAndFollowsOnTheNext) {
    Play();
    Friend& moss = Tobbin("Moss");
    Teleport(kMossHome + glm::vec3(5, 0, 0));
    Seconds(0.5);
    EXPECT_EQ(moss.state, Friend::State::Idle) << "five units off is not close enough";
    EXPECT_EQ(CompanionRoster::Count(), 0u) << "a Tobbin at home is not with the player";
    Teleport(kMossHome + glm::vec3(2.5f, 0, 0));
    Seconds(0.2);
    ASSERT_EQ(moss.state, Friend::State::Follow);
    EXPECT_EQ(CompanionRoster::Count(), 1u) << "the Tobbin Count counts the one that joined";

    Teleport(kMossHome + glm::vec3(-12, 0, 4));
    Seconds(4);
    EXPECT_LT(Flat(moss.GetTransform().Position(), PlayerAt()), 3.5f) << "it came along";
    EXPECT_GT(Flat(moss.GetTransform().Position(), PlayerAt()), 1.5f) << "a step away, never under the player's feet";

    moss.Clicked();
    EXPECT_TRUE(DialogueManager::InDialogue()) << "the first tap introduces it";
    EXPECT_EQ(moss.state, Friend::State::Follow) << "and changes nothing else";
    // Three spaced presses of Space see the introduction through; the test goes on only when no
    // dialogue is left open, so that the next tap counts as an order to wait.
    for (int i = 0; i < 3; ++i) {
        Seconds(0.4);
        game->PressKey(engine::Key::Space);
    }
    Seconds(0.5);
    ASSERT_FALSE(DialogueManager::InDialogue());

    moss.Clicked();
    EXPECT_EQ(moss.state, Friend::State::Wait);
    EXPECT_TRUE(moss.waitingUi) << "a waiting bubble over its head";
    Seconds(2);  // it finishes the step it was taking
    // Taken after the last step has ended, or that step would use up part of the 0.5 units allowed
    // below.
    const glm::vec3 waitedAt = moss.GetTransform().Position();
    Teleport(PlayerAt() + glm::vec3(-8, 0, 0));
    Seconds(12);  // long enough for a wander that would start now
    EXPECT_LT(Flat(moss.GetTransform().Position(), waitedAt), 0.5f) << "a waiting Tobbin stays put";

    moss.Clicked();
    EXPECT_EQ(moss.state, Friend::State::Follow);
    EXPECT_FALSE(moss.waitingUi);
    Seconds(4);
    EXPECT_LT(Flat(moss.GetTransform().Position(), PlayerAt()), 3.5f) << "and follows again";
}

// Tobbins following closely once penned the player in against a stone or the well for good: the
// player walks through their own Tobbins, which are solid to nobody else's walk.
TEST_F(CompanionsTest, ATobbinInThePlayersWayNeverStopsTheWalk) {
    Friend& moss = MossFollowing();
    Seconds(2);
    moss.Clicked();  // introduced already: it waits where it stands
    ASSERT_EQ(moss.state, Friend::State::Wait);
    Seconds(2);
    const glm::vec3 tobbin = moss.GetTransform().Position();
    // Starts 2.5 units to the left, so ending more than 2 units to the right takes over 4.5 units
    // of walking in 1.5 seconds: a player stopped or held back by the Tobbin would fall short.
    Teleport(tobbin + glm::vec3(-2.5f, 0, 0));
    game->scene.GetInput().SetStick({1, 0});  // straight at it and on beyond
    Seconds(1.5);
    game->scene.GetInput().SetStick({0, 0});
    EXPECT_GT(PlayerAt().x, tobbin.x + 2.f) << "the walk went through the Tobbin";
}

TEST_F(CompanionsTest, InAFightATobbinStrikesThePlayersTargetAndGainsOneExperienceAStrikeButNoneInAPause) {
    Friend& moss = MossFollowing();
    PlayerCombat::Instance().SetEnabled(false);  // only the Tobbin's blows land
    auto& o = game->scene.CreateObject("Sandbag");
    // The bag's origin is at its feet, its capsule of height 1.6 being centred 0.8 above it, so it
    // is set one unit below the player's position to stand near the ground.
    o.GetTransform().localPosition = PlayerAt() + glm::vec3(4, -1, 0);
    o.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f).SetCenter({0, 0.8f, 0});
    o.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& bag = o.AddComponent<Sandbag>();
    Seconds(8);
    ASSERT_EQ(CombatTargetSystem::GetTarget(), &bag);
    EXPECT_EQ(moss.state, Friend::State::Combat);
    ASSERT_FALSE(bag.blows.empty()) << "it strikes the target";
    for (float blow : bag.blows) EXPECT_TRUE(blow == 10.f || blow == 20.f) << "a base strike, doubled on a crit: " << blow;
    // Relies on Moss starting from no experience: five blows on the bag must mean five points.
    // Another fighter striking the bag would break the match, which is why the player's own attack
    // is off.
    EXPECT_EQ(moss.Stats().experience, bag.blows.size()) << "one experience point a strike";

    const std::uint32_t before = moss.Stats().experience;
    TimeManager::Stop(o);
    // Frames go on running while the game is paused. At a chance of 0.02 a frame, 180 of them
    // would bring about 3.6 strikes if the pause were ignored.
    Frames(180);
    EXPECT_EQ(moss.Stats().experience, before) << "a paused game gives no experience";
    TimeManager::Continue(o);
}

TEST_F(CompanionsTest, ATobbinStrikesAsOftenAtThirtySixtyAndAHundredFortyFourFramesASecondAndFollowsAfter) {
    Friend& moss = MossFollowing();
    PlayerCombat::Instance().SetEnabled(false);  // only the Tobbin's blows land
    auto& o = game->scene.CreateObject("Sandbag");
    o.GetTransform().localPosition = PlayerAt() + glm::vec3(2.5f, -1, 0);
    o.AddComponent<engine::CapsuleCollider>(0.4f, 1.6f).SetCenter({0, 0.8f, 0});
    o.AddComponent<engine::RigidBody>().SetKinematic(true);
    auto& bag = o.AddComponent<Sandbag>();
    Seconds(4);  // in the fight, at the bag's side
    ASSERT_EQ(moss.state, Friend::State::Combat);
    std::vector<std::size_t> perMinute;
    for (int rate : {30, 60, 144}) {
        const std::size_t before = bag.blows.size();
        // Runs one minute at each rate with the step set by hand: 1800 frames at 30, 3600 at 60
        // and 8640 at 144. A flat chance of 0.02 a frame would give about 36 strikes at 30 and 173
        // at 144, both outside the limits below.
        for (int i = 0; i < 60 * rate; ++i) game->scene.RunFrame(1.f / static_cast<float>(rate));
        perMinute.push_back(bag.blows.size() - before);
    }
    // 0.02 a sixtieth is 72 strikes a minute; a minute's draws wander by about 9.
    for (std::size_t n : perMinute) {
        EXPECT_GT(n, 45u);
        EXPECT_LT(n, 100u);
    }
    EXPECT_NEAR(Friend::StrikeChance(0, 1.f / 60), 0.02f, 1e-6f);
    EXPECT_NEAR(Friend::StrikeChance(0, 1.f / 144) * 144, Friend::StrikeChance(0, 1.f / 30) * 30, 0.02f);

    // The fight ends where it was fought: the Tobbin comes back, however far the player went.
    game->scene.Destroy(o);
    Teleport(PlayerAt() + glm::vec3(0, 0, 9));
    Seconds(1);
    EXPECT_EQ(moss.state, Friend::State::Follow);
    Seconds(6);
    glm::vec3 gap = PlayerAt() - moss.GetTransform().Position();
    gap.y = 0;
    EXPECT_LT(glm::length(gap), 3.f);
}

TEST_F(CompanionsTest, TheUpgradeScreenOpensOnlyWithEnoughExperienceAndSpendsIt) {
    Friend& moss = MossFollowing();
    // At level 0 the need is 15. One short, the tap still means wait; the second tap puts Moss
    // back to following, so that the check after the upgrade tap can tell an opened screen from a
    // toggle.
    moss.IncreaseExperience(14);
    moss.Clicked();
    EXPECT_FALSE(UiFactory::IsScreenUp("FriendUpgradeUi")) << "14 of 15 is not enough";
    EXPECT_EQ(moss.state, Friend::State::Wait) << "the tap told it to wait instead";
    moss.Clicked();

    moss.IncreaseExperience(1);
    EXPECT_TRUE(moss.UpgradeShowing());
    moss.IncreaseExperience(9);
    EXPECT_EQ(moss.Stats().experience, 24u) << "experience keeps rising past the need";
    moss.Clicked();
    Frames(30);
    ASSERT_TRUE(UiFactory::IsScreenUp("FriendUpgradeUi"));
    EXPECT_EQ(moss.state, Friend::State::Follow) << "opening the screen is not a toggle";
    EXPECT_TRUE(TimeManager::IsPaused());
    auto* ui = game->scene.GetSystem<engine::UiSystem>();
    EXPECT_TRUE(ui->FindButton("Quicker Paws")) << "one button for each kind";
    EXPECT_TRUE(ui->FindButton("Lucky Strike"));
    Click("Stronger Swipe");
    Seconds(1);
    EXPECT_FALSE(UiFactory::IsScreenUp("FriendUpgradeUi"));
    EXPECT_FALSE(TimeManager::IsPaused());
    // All 24 points go, not just the 15 needed: nothing of the 9 left over is carried on.
    EXPECT_EQ(moss.Stats(), (FriendStats{0, 1, 0, 0})) << "a level up, and the surplus is spent";

    auto saved = BinaryDataSaver::ReadFile(SaveFile());
    ASSERT_TRUE(saved && saved->friends);
    std::vector<std::string> ids;
    // Entries and their names are optional, so both are checked before they are read. The ids are
    // gathered in saved order, and the comparison below fixes that order as well as the names.
    for (const auto& record : saved->friends->elements) {
        ASSERT_TRUE(record && record->dataName);
        ids.push_back(*record->dataName);
        if (*record->dataName == "moss") {
            EXPECT_EQ(record->stats, moss.Stats());
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"pip", "moss", "juniper"})) << "every Tobbin saved under its own id";

    Launch();
    EXPECT_EQ(Tobbin("Moss").Stats(), (FriendStats{0, 1, 0, 0})) << "a restart finds the level";
    EXPECT_EQ(Tobbin("Pip").Stats(), FriendStats{});
}

TEST_F(CompanionsTest, ACamelIsNamedOnceFromCloseByAndARestartShowsTheName) {
    Play();
    Camel& camel = CamelCalled("camel_dune");
    // The distances 4.2 and 3.5 sit on either side of the reach for a tap, so the pair fails if
    // that reach moves past either.
    Teleport(kDuneCamel + glm::vec3(0, 0, 4.2f));
    camel.Clicked();
    Frames(2);
    EXPECT_FALSE(NamingScreen()) << "a tap from 4.2 units away does nothing";
    Teleport(kDuneCamel + glm::vec3(0, 0, 3.5f));
    camel.Clicked();
    Frames(30);
    CamelNameUi* screen = NamingScreen();
    ASSERT_TRUE(screen && screen->inputField && screen->confirm);
    EXPECT_TRUE(TimeManager::IsPaused()) << "naming holds the game still";
    EXPECT_EQ(game->scene.GetSystem<engine::UiSystem>()->Selected(), screen->inputField.Get())
        << "the keyboard types straight into the field";

    auto& field = *screen->inputField;
    EXPECT_FALSE(screen->confirm->interactable);
    // The button follows the usable text, not the raw length: three blanks leave it off, two
    // letters turn it on, and it goes off once both are deleted.
    field.Insert("   ");
    EXPECT_FALSE(screen->confirm->interactable) << "blanks are no name";
    field.SetText("");
    field.Insert("Ab");
    EXPECT_TRUE(screen->confirm->interactable);
    field.Backspace();
    field.Backspace();
    EXPECT_FALSE(screen->confirm->interactable) << "deleting every character turns it off again";
    // Typed with blanks either side to show that the name is trimmed by the time the camel bears
    // it, while the markup and the emoji stay.
    field.Insert("  <b>Sandy</b> 🐪 ");
    Click("Confirm");
    Seconds(1);
    EXPECT_FALSE(NamingScreen());
    EXPECT_FALSE(TimeManager::IsPaused());
    ASSERT_TRUE(camel.Named());
    EXPECT_EQ(camel.ShownName(), "<b>Sandy</b> 🐪");
    ASSERT_TRUE(camel.worldName->text);
    EXPECT_TRUE(camel.worldName->text->literal) << "shown as typed, never as markup";
    EXPECT_EQ(camel.worldName->text->PlainText(), "<b>Sandy</b> 🐪");

    camel.Clicked();
    Frames(2);
    EXPECT_FALSE(NamingScreen()) << "a named camel is not named again";
    EXPECT_EQ(PlayerController::Instance().state, PlayerController::State::Riding);

    // The next run finds the player in the saddle again, on the camel of that name.
    Launch();
    Frames(2);
    ASSERT_EQ(PlayerController::Instance().state, PlayerController::State::Riding);
    auto* again = dynamic_cast<Camel*>(PlayerController::Instance().currentMount.Get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CamelId(), "camel_dune");
    EXPECT_EQ(again->ShownName(), "<b>Sandy</b> 🐪");
    EXPECT_FALSE(CamelCalled("camel_oasis").Named());
}

TEST_F(CompanionsTest, EscapePutsTheNamingScreenAwayWithoutNamingTheCamel) {
    Play();
    Camel& camel = CamelCalled("camel_dune");
    Teleport(kDuneCamel + glm::vec3(0, 0, 3));
    camel.Clicked();
    Frames(30);
    ASSERT_TRUE(NamingScreen());
    NamingScreen()->inputField->Insert("Half a na");
    game->PressKey(engine::Key::Escape);
    Seconds(1);
    EXPECT_FALSE(NamingScreen());
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FALSE(camel.Named());
    EXPECT_FALSE(UiFactory::IsScreenUp("MenuViewerUi")) << "the key closed the screen, it opened no menu";
    EXPECT_EQ(GameManager::CamelData().Size(), 0u);
}

TEST_F(CompanionsTest, ARiderGoesAtTheRidingSpeedAndGettingOffLeavesTheCamelBeside) {
    Play();
    Camel& camel = CamelCalled("camel_oasis");
    // Takes the place of the naming screen: the record goes into the saved list and the name onto
    // the camel, so that the tap mounts it at once.
    GameManager::CamelData().Add(CamelSaveData(std::string("camel_oasis"), std::string("Biscuit")));
    camel.SetName("Biscuit");
    Teleport(camel.GetTransform().Position() + glm::vec3(0, 0, 3));
    camel.Clicked();
    Frames(2);
    auto& player = PlayerController::Instance();
    ASSERT_EQ(player.state, PlayerController::State::Riding);
    EXPECT_TRUE(camel.Ridden());
    EXPECT_FALSE(camel.GetObject().ActiveSelf()) << "the camel now walks under the player";
    EXPECT_FALSE(camel.worldName->group->ActiveSelf()) << "its label goes with it";
    EXPECT_TRUE(DismountUi::Visible());
    Camel& other = CamelCalled("camel_dune");
    // Named first, so that a tap would mean riding it; an unnamed camel could bring up the naming
    // screen and test something else.
    other.SetName("Pebble");
    Teleport(other.GetTransform().Position() + glm::vec3(0, 0, 3));
    other.Clicked();
    Frames(2);
    EXPECT_TRUE(camel.Ridden()) << "still on the first camel";
    EXPECT_TRUE(other.GetObject().ActiveSelf());
    EXPECT_TRUE(other.worldName->group->ActiveSelf()) << "the other keeps its name up";

    auto& input = game->scene.GetInput();
    input.PressKey(engine::Key::D);
    // Gives the ride time to reach full speed before from is taken; the distance over the next
    // second then equals the speed itself.
    Seconds(0.3);
    const glm::vec3 from = PlayerAt();
    Seconds(1);
    EXPECT_NEAR(Flat(from, PlayerAt()), player.mountSpeed, 0.3f);
    input.ReleaseKey(engine::Key::D);
    Seconds(0.3);

    Seconds(0.5);
    Click("Dismount");
    Frames(2);
    EXPECT_EQ(player.state, PlayerController::State::Idle);
    EXPECT_TRUE(camel.GetObject().ActiveSelf());
    EXPECT_FALSE(camel.Ridden());
    EXPECT_FALSE(DismountUi::Visible());
    EXPECT_TRUE(camel.worldName->group->ActiveSelf()) << "the name shows again";
    const float apart = Flat(camel.GetTransform().Position(), PlayerAt());
    EXPECT_NEAR(apart, 1.8f, 0.2f) << "beside the player, not under them";
    EXPECT_LT(Flat(camel.GetTransform().Position(), from), 12.f) << "where the ride ended";
}

// Each camel, at its own size too, carries the rider in its own coat and size, its feet on the
// sand as it walks.
TEST_F(CompanionsTest, TheRiddenCamelIsTheCamelMountedInColourAndSizeWithItsFeetOnTheSand) {
    Play();
    const testing_support::DrawnGround ground(game->scene);
    struct Case {
        const char* camel;
        float scale;
    };
    const Case cases[] = {{"camel_dune", 1.f}, {"camel_oasis", 1.f}, {"camel_oasis", 1.4f}, {"camel_dune", 0.8f}};
    auto& player = PlayerController::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camel << " at scale " << c.scale);
        Camel& camel = CamelCalled(c.camel);
        camel.GetTransform().localScale = glm::vec3(c.scale);
        Teleport({25, 0, -45});  // open, level sand
        Seconds(0.3);
        camel.Mount();
        Frames(2);
        ASSERT_EQ(player.state, PlayerController::State::Riding);
        ASSERT_TRUE(player.riddenFigure);
        EXPECT_FALSE(player.camel->ActiveSelf()) << "no stand-in under the rider";

        // Compares two separate figures part by part: same number of parts, same names, same tint
        // and paint. Size may differ by one percent of the part's own extent.
        const auto world = Looks(camel.GetObject()), ridden = Looks(*player.riddenFigure);
        ASSERT_EQ(world.size(), ridden.size());
        for (const auto& [name, look] : world) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(ridden.count(name));
            const PartLook& under = ridden.at(name);
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(under.tint[i], look.tint[i]);
                EXPECT_NEAR(under.paint[i], look.paint[i], 1e-5f);
            }
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(under.size[i], look.size[i], 0.01f * look.size[i]);
        }

        auto& input = game->scene.GetInput();
        input.PressKey(engine::Key::D);
        // For each sample frameLowest is the height of the lowest of the four feet above the sand.
        // lowest keeps the smallest of these, the deepest a foot sank; sunk keeps the largest, the
        // highest the whole camel was off the ground. Samples of -0.05 and 0.10 give lowest -0.05
        // and sunk 0.10, and both pass.
        float lowest = 1e9f, sunk = -1e9f;
        bool walked = false;
        for (int frame = 0; frame < 120; frame += 3) {
            Frames(3);
            float frameLowest = 1e9f;
            for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
                engine::Object* part = FindUnder(*player.riddenFigure, leg);
                ASSERT_TRUE(part);
                // The foot is 1.12 units down the leg in the leg's own space; the last 1 makes the
                // matrix apply its translation too, so scale and swing are carried into the world
                // point.
                const glm::vec3 foot = part->GetTransform().WorldMatrix() * glm::vec4(0, -1.12f, 0, 1);
                const auto sand = ground.HeightAt(foot.x, foot.z);
                ASSERT_TRUE(sand);
                frameLowest = std::min(frameLowest, foot.y - *sand);
            }
            // Remembers whether the walk ever ran, since a camel standing still would keep its
            // feet on the sand without proving anything.
            walked = walked || player.riddenFigure->GetComponent<engine::Animator>()->GetBool(Camel::Moving);
            lowest = std::min(lowest, frameLowest);
            sunk = std::max(sunk, frameLowest);
        }
        input.ReleaseKey(engine::Key::D);
        EXPECT_TRUE(walked) << "the camel under the rider walks";
        EXPECT_GT(lowest, -0.15f) << "a foot sank into the sand";
        EXPECT_LT(sunk, 0.15f) << "every foot in the air";

        player.Dismount();
        Frames(2);
        EXPECT_FALSE(player.riddenFigure);
        camel.GetTransform().localScale = glm::vec3(1.f);
    }
}

// A save is outside input: unknown and doubled Tobbins, levels at both ends of their range, and
// camel names too long, empty or not even text leave a game that starts and keeps the rest.
TEST_F(CompanionsTest, AnUntrustedSavesCompanionsAndCamelsLeaveASoundGame) {
    Launch();
    GlobalSaveData saved = authored;
    saved.gold = 777;
    // A null id leaves the record without a name, one of the broken shapes the load has to pass
    // over.
    auto record = [](const char* id, FriendStats stats) {
        FriendSaveData data(stats);
        if (id) data.dataName = std::string(id);
        return data;
    };
    saved.friends = SaveList<FriendSaveData>{record("nobody", {5, 5, 5, 5}), record("moss", {kMax, kMax, kMax, kMax}),
                                             record(nullptr, {9, 9, 9, 9}), record("moss", {3, 1, 0, 2}),
                                             record("pip", {kMax, kMax, 1, 0})};
    saved.friends->Add(std::nullopt);
    // Three letters, a broken byte and 40 more letters make 44 characters; the byte is to become
    // one replacement mark and the whole to be cut to MaxLength.
    const std::string longName = "Bad\xff" + std::string(40, 'x');
    saved.camels = SaveList<CamelSaveData>{{std::string("camel_dune"), longName},
                                           {std::string("camel_oasis"), std::string("   ")},
                                           {std::string("no_such_camel"), std::string("Ghost")},
                                           {std::nullopt, std::string("Nobody")},
                                           {std::string("camel_oasis"), std::nullopt}};
    // Written before Play, whose Launch then reads the broken file as its own save.
    BinaryDataSaver::SaveData(saved);

    Play();
    EXPECT_TRUE(GameManager::IsInit());
    EXPECT_EQ(EconomySystem::GetGold(), 777u) << "the rest of the record stays";
    EXPECT_EQ(Tobbin("Moss").Stats(), (FriendStats{3, 1, 0, 2})) << "a later record for the same Tobbin wins";
    EXPECT_EQ(Tobbin("Juniper").Stats(), FriendStats{}) << "no record, no levels";
    Friend& pip = Tobbin("Pip");
    EXPECT_EQ(pip.Stats(), (FriendStats{kMax, kMax, 1, 0}));
    EXPECT_TRUE(pip.UpgradeShowing());
    // One more on 4294967295 would come back as 0 in 32 bits, and the companion would lose all it
    // had.
    pip.IncreaseExperience(1);
    EXPECT_EQ(pip.Stats().experience, kMax) << "experience holds at the top instead of wrapping to nothing";
    for (const char* name : {"Pip", "Moss", "Juniper"}) {
        Friend& tobbin = Tobbin(name);
        EXPECT_TRUE(std::isfinite(tobbin.combat->CalculateAttackPower())) << name;
        EXPECT_LE(Friend::GetRequiredExperience(FriendStats::TotalLevel(tobbin.Stats())), kMax);
    }

    Camel& dune = CamelCalled("camel_dune");
    ASSERT_TRUE(dune.Named());
    const std::string shown = dune.ShownName();
    EXPECT_EQ(engine::utf8::Length(shown), CamelName::MaxLength) << "cut to the longest name a player can type";
    EXPECT_EQ(shown, engine::utf8::Sanitize(shown)) << "made of whole characters only";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the name begins with these bytes.
    EXPECT_EQ(shown.rfind("Bad\xef\xbf\xbd", 0), 0u);
    EXPECT_FALSE(CamelCalled("camel_oasis").Named()) << "a blank name leaves the camel to be named again";
    Seconds(10);
    EXPECT_TRUE(GameManager::IsInit());
}

}  // namespace
