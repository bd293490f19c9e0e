/*
 * Checks how a world is put together from a list of install functions: the order of the launch
 * load, the state keys and commands they contribute, and the error raised for faulty authored
 * data. A recording installer writes what it hears into one list shared by the whole process, and
 * the tests compare that list with an expected sequence. The fixture empties the list before each
 * test and restores the data folder afterwards, since either would otherwise carry over into the
 * next test.
 */
#include <fstream>

#include "game/boot/authored_data.h"
#include "game/core/install.h"
#include "game/core/scene_reload.h"
#include "game/economy/economy_system.h"
#include "support/world_fixture.h"

namespace {

using namespace quorrin;
using testing_support::Harness;
using testing_support::WorldTest;

// A stand-in subsystem that records what the world does with what it registered.
std::vector<std::string>& Heard() {
    // Created on first use and kept until the process ends, so the callbacks can write to it
    // whichever world they belong to.
    static std::vector<std::string> heard;
    return heard;
}

void RecordingInstall(Installer& installer) {
    // Registered back to front: the launch load still runs them in its own order.
    const std::pair<LaunchSection, const char*> sections[] = {
        {LaunchSection::ActiveQuests, "active quests"}, {LaunchSection::Companions, "companions"},
        {LaunchSection::MusicMute, "music mute"},       {LaunchSection::CombatStats, "combat stats"},
        {LaunchSection::Buildings, "buildings"},        {LaunchSection::SafeAreaRadius, "safe-area radius"},
        {LaunchSection::Gold, "gold"},                  {LaunchSection::Inventory, "inventory"}};
    for (const auto& [section, name] : sections)
        installer.OnLaunchLoad(section, [name = std::string(name)](const GlobalSaveData&) { Heard().push_back(name); });
    // The list is read when the state is asked for, so words added after launch show up in the
    // next state.
    installer.AddState("heard", [] { return engine::StateValue::Texts(Heard()); });
    installer.AddCommand("say", [](const std::string& words) {
        if (words.empty()) throw std::runtime_error("say needs words");
        Heard().push_back(words);
    });
}

class BootTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Heard().clear();
    }
    void TearDown() override {
        WorldTest::TearDown();
        AuthoredData::SetFolder(AuthoredData::DefaultFolder());
    }
    // Builds a world from the given installers alone and runs its first frame. The engine has to
    // be prepared before Build. Assigning to game destroys an earlier harness only after the new
    // one has been constructed.
    Harness& LaunchWith(std::vector<InstallFunction> installers) {
        game = std::make_unique<Harness>();
        WorldScene::PrepareEngine(game->scene, true);
        WorldScene::Build(game->scene, installers);
        Frames(1);
        return *game;
    }
};

TEST_F(BootTest, TheLaunchLoadHandsSectionsOverInTheOrderOfLaunch) {
    LaunchWith({&core::Install, &RecordingInstall});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"inventory", "gold", "safe-area radius", "buildings", "combat stats",
                                                 "music mute", "companions", "active quests"}));
    Frames(3);
    EXPECT_EQ(Heard().size(), 8u) << "once per run";

    // Nothing clears the list in between, so one frame after the request it holds the first 8
    // entries and 8 new ones.
    SceneReload::Request();
    Frames(1);
    EXPECT_EQ(Heard().size(), 16u) << "a reload builds from the same installers and loads again";
}

TEST_F(BootTest, StateAndCommandsComeFromTheInstallers) {
    LaunchWith({&core::Install, &RecordingInstall});
    engine::StateValue state = WorldScene::State();
    EXPECT_EQ(state.Keys(), (std::vector<std::string>{"time", "realTime", "timeScale", "savesWritten", "controls", "accessibility", "started", "heard"}));
    EXPECT_FALSE(state.Find("started")->AsBool());

    // Drops the eight section names from the launch load, so that item 0 below is the spoken text.
    Heard().clear();
    EXPECT_TRUE(WorldScene::RunCommand("say", "hello there"));
    EXPECT_EQ(WorldScene::State().Find("heard")->Items()[0].AsText(), "hello there");
    // A known command's own failure reaches the caller as an exception, while an unknown command
    // merely returns false.
    EXPECT_THROW(WorldScene::RunCommand("say", ""), std::runtime_error);
    EXPECT_FALSE(WorldScene::RunCommand("jump", "high")) << "no subsystem knows it";

    // The core installer already owns "time", so adding it a second time must make Build throw.
    auto twice = [](Installer& installer) { installer.AddState("time", [] { return engine::StateValue(); }); };
    game = std::make_unique<Harness>();
    EXPECT_THROW(WorldScene::Build(game->scene, std::vector<InstallFunction>{&core::Install, twice}), std::logic_error)
        << "two subsystems cannot own one key";
}

TEST_F(BootTest, TheGameReportsEveryKeyOfItsState) {
    Launch();
    engine::StateValue state = WorldScene::State();
    for (const char* key : {"time", "realTime", "timeScale", "started", "gold", "inventory", "menus", "screens", "texts"})
        EXPECT_TRUE(state.Contains(key)) << key;
    // Compared with the authored value, so a change to the starting gold does not break the test.
    EXPECT_EQ(state.Find("gold")->AsInteger(), authored.gold);
    EXPECT_EQ(state.Find("screens")->Items()[0].AsText(), "TitleScreenUi");
}

TEST_F(BootTest, AFaultInAuthoredDataNamesItsFileAndField) {
    namespace fs = std::filesystem;
    // Works on a copy of the real data files, so that one record can be spoiled without touching
    // the source folder.
    const fs::path data = folder / "data";
    fs::create_directories(data);
    for (const auto& file : fs::directory_iterator(QUORRIN_TEST_DATA_DIR)) fs::copy(file.path(), data / file.path().filename());
    std::ifstream in(data / "start_record.json");
    std::string record((std::istreambuf_iterator<char>(in)), {});
    const std::string empty = "\"inventory\": []";
    // Stops here if the record is no longer written this way; replacing at npos would throw an
    // unrelated error.
    ASSERT_NE(record.find(empty), std::string::npos);
    record.replace(record.find(empty), empty.size(),
                   R"("inventory": [{"data": {"resourceName": "Moon Cheese"}, "amount": 2}])");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Build reads it.
    std::ofstream(data / "start_record.json", std::ios::trunc) << record;
    AuthoredData::SetFolder(data);
    game = std::make_unique<Harness>();
    WorldScene::PrepareEngine(game->scene, true);
    // Caught by hand because the exact message matters: file name, path to the field, then the
    // reason.
    try {
        WorldScene::Build(game->scene);
        FAIL() << "built with an unknown resource";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "start_record.json: inventory[0].data.resourceName: no resource type is named \"Moon Cheese\"");
    }
}

}  // namespace
