/*
 * Checks the rules for generated jobs over many seeded draws: how many kinds and items they ask
 * for, what they pay, and whether the player can fulfil them. Each draw follows the same order, in
 * which the inventory is set, the random source is seeded and the generator is run, so a failing
 * seed can be repeated. The reward limits are computed here from shop prices, apart from the
 * generator. The closing test fixes the wall clock to chosen dates and checks which mission chains
 * are active.
 */
#include <chrono>
#include <ctime>
#include <set>

#include "game/villagers/mission_tracker.h"
#include "villagers_fixture.h"

namespace {

using namespace quorrin;
using testing_support::QuestsTest;

struct Line {
    std::string name;
    int count;
};

// An inventory exactly as given, lines of no count, below zero and of unknown types included:
// whatever put them there, the jobs must stay sound.
void Hold(const std::vector<Line>& lines) {
    // Writes to the resource list itself, after emptying it, so nothing from an earlier round is
    // left over.
    auto& resources = ResourceInventory::Instance().resources;
    resources.Clear();
    for (const auto& line : lines) resources.Add(ResourceStruct(line.name), line.count);
}

// The fraction is dropped for each kind, not once for the sum. One item at 12 and one at 13 give
// 7.2 and 7.8, so 7 + 7 = 14, while rounding the total would give 15.
std::uint32_t LeastReward(const MissionData& m) {
    std::uint32_t least = 0;
    for (const auto& pair : m.requiredResources)
        least += static_cast<std::uint32_t>(0.6 * pair.resource->shopCost * pair.amount);
    return least;
}

std::uint32_t MostReward(const MissionData& m) {
    std::uint32_t most = 0;
    for (const auto& pair : m.requiredResources) most += pair.resource->shopCost * static_cast<std::uint32_t>(pair.amount);
    return most;
}

// Compares addresses, so a type counts as in the pool only if it is the very same object, not one
// with an equal name.
bool InPool(const std::vector<const ResourceData*>& pool, const ResourceData* type) {
    return std::find(pool.begin(), pool.end(), type) != pool.end();
}

// Every mission asks for 2 or 3 different known kinds, at least one of each, and pays between
// 0.6 and 1.0 of the shop price of every item asked.
void ExpectWellFormed(const MissionData& m) {
    // A failed ASSERT leaves only this helper; the test that called it carries on with its next
    // check.
    ASSERT_GE(m.requiredResources.size(), 2u);
    ASSERT_LE(m.requiredResources.size(), 3u);
    // A set keeps one entry per kind, so a job asking for stone twice would give a size of 1
    // against 2 and fail the comparison below.
    std::set<const ResourceData*> kinds;
    for (const auto& pair : m.requiredResources) {
        ASSERT_NE(pair.resource, nullptr);
        EXPECT_GE(pair.amount, 1);
        kinds.insert(pair.resource);
    }
    EXPECT_EQ(kinds.size(), m.requiredResources.size()) << "each kind is asked once";
    EXPECT_GE(m.reward, LeastReward(m));
    EXPECT_LE(m.reward, MostReward(m));
}

struct Holding {
    const char* what;
    std::vector<Line> lines;
    bool completable;  // three or more known kinds with something of each
};

// The rows lie on both sides of the three-kind limit. Two kinds with nine of each are still too
// few, while three kinds held once are enough. In the last row only copper, bone and clay may
// count; the empty, negative and unknown lines must neither help nor disturb.
const Holding kHoldings[] = {
    {"nothing", {}, false},
    {"two kinds", {{"Stone", 9}, {"Clay", 9}}, false},
    {"only empty and negative lines", {{"Stone", 0}, {"Dates", -3}, {"Clay", 0}}, false},
    {"only unknown kinds", {{"Sand Dollar", 7}, {"Unobtainium", 3}, {"Glass", 4}}, false},
    {"three kinds", {{"Stone", 5}, {"Dates", 4}, {"Clay", 7}}, true},
    {"kinds held once", {{"Ankh", 1}, {"Moonstone", 1}, {"Bone", 1}}, true},
    {"every kind", {{"Cactus Flower", 1}, {"Ankh", 2}, {"Stone", 3}, {"Moonstone", 4}, {"Papyrus", 5},
                    {"Dates", 6}, {"Copper", 7}, {"Bone", 8}, {"Scarab Shell", 9}, {"Clay", 10}}, true},
    {"three good kinds among bad lines",
     {{"Stone", 0}, {"Dates", -3}, {"Unobtainium", 5}, {"Copper", 2}, {"Bone", 1}, {"Clay", 9}}, true},
};

TEST_F(QuestsTest, MissionsAreCompletableWhenPossibleOverManyDraws) {
    Launch();
    const auto& starters = ResourceLookup::Instance().starterItems;
    for (const Holding& holding : kHoldings) {
        SCOPED_TRACE(holding.what);
        Hold(holding.lines);
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            Scene().GetRandom().Seed(seed);
            MissionGenerator::Create();
            const auto& missions = MissionGenerator::Missions();
            ASSERT_EQ(missions.size(), 3u);
            for (const auto& m : missions) ExpectWellFormed(m);
            // Only the first two jobs are tied to the inventory. The third is a random one and
            // need only be well formed.
            for (int i = 0; i < 2; ++i) {
                const MissionData& m = missions[static_cast<std::size_t>(i)];
                if (holding.completable) {
                    EXPECT_TRUE(ResourceInventory::HasResources(m.requiredResources)) << "seed " << seed;
                    for (const auto& pair : m.requiredResources) {
                        const int held = Held(pair.resource->resourceName);
                        EXPECT_LE(pair.amount, MissionGenerator::MaxRequiredItem);
                        // A job may not ask for the whole stock unless that stock is a single
                        // item: with 5 held it asks for at most 4, with 1 held it asks for exactly
                        // 1.
                        EXPECT_TRUE(held == 1 ? pair.amount == 1 : pair.amount < held) << pair.resource->resourceName;
                    }
                } else {
                    EXPECT_EQ(m.requiredResources.size(), 2u) << "a fallback mission asks two starter kinds";
                    for (const auto& pair : m.requiredResources) EXPECT_TRUE(InPool(starters, pair.resource));
                }
            }
        }
    }
}

TEST_F(QuestsTest, ANewGameOffersTwoStarterJobsAndOneRandomOne) {
    Launch();
    const auto& missions = MissionGenerator::Missions();
    ASSERT_EQ(missions.size(), 3u) << "a set is drawn at every start";
    for (int i = 0; i < 2; ++i)
        for (const auto& pair : missions[static_cast<std::size_t>(i)].requiredResources)
            EXPECT_TRUE(InPool(ResourceLookup::Instance().starterItems, pair.resource));
    EXPECT_FALSE(MissionGenerator::AnyCompletable());
}

TEST_F(QuestsTest, ARewardPaysForEveryItemAsked) {
    Launch();
    // Two starter kinds priced 10 and 20, one to three of each: a fallback mission pays 0.6 to
    // 1.0 of what the items asked are worth, so from 18 (one of each) to 90 (three of each).
    auto& lookup = ResourceLookup::Instance();
    // The lookup is given the addresses of these locals, so they have to stay alive for all the
    // draws below.
    ResourceData stone, wood;
    stone.resourceName = "Stone";
    stone.shopCost = 10;
    wood.resourceName = "Wood";
    wood.shopCost = 20;
    lookup.starterItems = {&stone, &wood};
    // An empty inventory leads to fallback jobs, which draw on the two starter kinds just
    // installed.
    Hold({});
    // The starting values lie outside the expected range, so the first draw replaces both.
    std::uint32_t least = 1000, most = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Scene().GetRandom().Seed(seed);
        MissionGenerator::Create();
        const MissionData& job = MissionGenerator::Missions()[0];
        EXPECT_GE(job.reward, LeastReward(job));
        EXPECT_LE(job.reward, MostReward(job));
        least = std::min(least, job.reward);
        most = std::max(most, job.reward);
    }
    EXPECT_GE(least, 18u);
    // One of each at full price is worth 10 + 20 = 30. A reward above that can come only from
    // counting the amounts as well as the kinds.
    EXPECT_GT(most, 30u) << "more items asked pay more";
    EXPECT_LE(most, 90u);
}

// The jobs that take a delivered one's place ask for what the desert near the village gives,
// and a typical one pays more than drawing a new set costs.
TEST_F(QuestsTest, FreshJobsAskForWhatTheVillagesSurroundsGiveAndPayMoreThanARedraw) {
    Launch();
    const auto& nearby = MissionGenerator::Instance().nearbyItems;
    // A job can ask for three different kinds, so a smaller pool could not supply one.
    ASSERT_GE(nearby.size(), 3u);
    std::vector<std::uint32_t> rewards;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Scene().GetRandom().Seed(seed);
        const MissionData job = MissionGenerator::GenerateRandomMission();
        ExpectWellFormed(job);
        for (const auto& pair : job.requiredResources) EXPECT_TRUE(InPool(nearby, pair.resource)) << pair.resource->resourceName;
        rewards.push_back(job.reward);
    }
    std::sort(rewards.begin(), rewards.end());
    EXPECT_GT(rewards[rewards.size() / 2], 2 * JobBoardUi::RedrawCost) << "the median job";
    // With 400 sorted rewards this is index 40. If that one beats the cost, so do all after it,
    // which makes at least 360 of the 400.
    EXPECT_GT(rewards[rewards.size() / 10], JobBoardUi::RedrawCost) << "nine jobs in ten";
}

TEST_F(QuestsTest, RemovingAMissionThatIsNotThereDoesNothing) {
    Launch();
    const auto before = MissionGenerator::Missions();
    // Ninety-nine ankhs for 1 gold matches no job in the list, so the removal has nothing to act
    // on.
    MissionGenerator::Remove(MissionData({{Type("Ankh"), 99}}, 1));
    EXPECT_EQ(MissionGenerator::Missions(), before);
    const MissionData added = MissionGenerator::AddRandom();
    EXPECT_EQ(MissionGenerator::Missions().back(), added);
    // The list now holds four jobs: 0, 1, 2 and the added one. Taking out job 1 closes the gap and
    // leaves 0, 2, added.
    MissionGenerator::Remove(before[1]);
    ASSERT_EQ(MissionGenerator::Missions().size(), 3u);
    EXPECT_EQ(MissionGenerator::Missions()[0], before[0]);
    EXPECT_EQ(MissionGenerator::Missions()[1], before[2]);
}

// Noon of a day of January 2026 on this machine's clock: the 1st is a Thursday.
std::chrono::system_clock::time_point LocalNoon(int day) {
    // The calendar structure counts years from 1900 and months from 0. A negative daylight-saving
    // flag lets mktime work out whether it applies, and noon keeps the result well away from a
    // change of date.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 0;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(QuestsTest, WeekdayChainsFollowTheLocalDate) {
    Launch();
    auto& tracker = MissionTracker::Instance();
    const std::size_t own = tracker.instructorMissions->requiredMissions.size();
    struct Day {
        int date;
        const MissionChainData* extra;
    } days[] = {{1, tracker.thursdayMissions}, {4, tracker.sundayMissions}, {5, nullptr}, {3, nullptr}};
    for (const Day& day : days) {
        SCOPED_TRACE(day.date);
        Scene().Time().wall.Fix(LocalNoon(day.date));
        const auto active = MissionTracker::GetActiveMissions();
        const std::size_t extra = day.extra ? day.extra->requiredMissions.size() : 0;
        ASSERT_EQ(active.size(), own + extra);
        // The instructor's missions come first and the weekday chain is appended, so the front
        // stays the same on every date and the back shows the extra chain.
        EXPECT_EQ(active.front(), tracker.instructorMissions->requiredMissions.front());
        if (day.extra) {
            EXPECT_EQ(active.back(), day.extra->requiredMissions.back());
        }
        EXPECT_EQ(tracker.debug_availble, active);
    }
}

}  // namespace
