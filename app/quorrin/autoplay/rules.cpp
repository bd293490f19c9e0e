#include <algorithm>
#include <functional>
#include <map>
#include <cmath>
#include <set>
#include <sstream>

#include "autoplay/rule.h"

namespace quorrin_app {

namespace {

using nlohmann::json;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Point(double x, double y) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << x << ' ' << y;
    return out.str();
}

const json& Player(const Bot& bot) { return bot.State()["player"]; }

bool Alive(const Bot& bot) {
    const auto& p = Player(bot);
    return p.is_object() && p.value("alive", false);
}

float HealthShare(const Bot& bot) {
    const auto& p = Player(bot);
    float most = p.value("maxHealth", 1.f);
    return most > 0 ? p.value("health", 0.f) / most : 0.f;
}

float DistanceTo(const Bot& bot, float x, float z) {
    const auto& p = Player(bot);
    float dx = x - p.value("x", 0.f), dz = z - p.value("z", 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

int TotalKills(const Bot& bot) {
    int total = 0;
    for (const auto& [kind, count] : bot.State()["kills"].items()) total += count.get<int>();
    return total;
}

// The nearest living enemy and how far it is; a very large distance when there is none.
float NearestEnemy(const Bot& bot, bool aggressiveOnly = false) {
    float nearest = 1e9f;
    for (const auto& enemy : bot.State()["enemies"]) {
        if (aggressiveOnly && !enemy.value("aggressive", false)) continue;
        nearest = std::min(nearest, DistanceTo(bot, enemy.value("x", 0.f), enemy.value("z", 0.f)));
    }
    return nearest;
}

// The goods an active item quest is waiting for: not to be spent on anything else.
std::set<std::string> KeptGoods(const json& s) {
    std::set<std::string> kept;
    for (const auto& goal : s["questGoals"])
        if (goal.value("kind", "") == "item" && goal.contains("item")) kept.insert(goal["item"].get<std::string>());
    return kept;
}

bool Spends(const json& resources, const std::set<std::string>& kept) {
    for (const auto& [name, amount] : resources.items())
        if (kept.count(name)) return true;
    return false;
}

// Walks up with `approach`, then stands still while the spells fly, stepping up again when
// nothing is in reach; done at a kill, at low health or when a window comes up.
bool StandAndCast(Bot& bot, const std::function<bool()>& approach) {
    const int killsBefore = TotalKills(bot);
    if (!Player(bot).value("inCombat", false) && !approach()) return false;
    bot.Try("stick 0 0");
    for (int step = 0; step < 6; ++step) {
        bot.RunFor(5, [&](const json&) {
            return TotalKills(bot) > killsBefore || !Alive(bot) || HealthShare(bot) < 0.35f || bot.WindowOpen();
        });
        if (TotalKills(bot) > killsBefore || !Alive(bot) || HealthShare(bot) < 0.35f || bot.WindowOpen()) break;
        if (Player(bot)["target"].is_null() && !approach()) break;
        bot.Try("stick 0 0");
    }
    return TotalKills(bot) > killsBefore;
}

// The open sand in the village, south of the well and clear of the houses.
constexpr glm::vec2 kHome{0, 7};
// How far from a tangram stone a walker brings its board up (its reach and the player's width).
constexpr float kStoneReach = 3.3f;

// Whether `menu` is the window on top of the stack of open ones.
bool OnTop(const json& s, const std::string& menu) {
    const auto& menus = s["menus"];
    return menus.is_array() && !menus.empty() && menus.back() == menu;
}

// A new game waits on the title screen.
class StartGame : public Rule {
public:
    const char* Name() const override { return "start the game"; }
    int Priority() const override { return 100; }
    bool CanDo(Bot& bot) override { return !bot.State().value("started", false); }
    bool Do(Bot& bot) override {
        if (!bot.Try("click Play")) return false;
        bot.RunFor(5, [](const json& s) { return s.value("started", false); });
        return bot.State().value("started", false);
    }
};

// Dialogues, popups, the building cutscene and any window left open are answered as a player
// would: read, then the button that moves on.
// A board that came up as a walk passed its stone: out of the stone's reach before walking on,
// or the next step along the same edge brings it up again.
void StepAwayFromTheStone(Bot& bot) {
    const auto& player = Player(bot);
    if (!player.contains("x")) return;
    const float px = player["x"].get<float>(), pz = player["z"].get<float>();
    const json* nearest = nullptr;
    float best = 1e9f;
    for (const auto& stone : bot.State()["puzzle"]["stones"]) {
        const float d = std::hypot(stone["x"].get<float>() - px, stone["z"].get<float>() - pz);
        if (d < best) best = d, nearest = &stone;
    }
    if (!nearest || best > kStoneReach || best < 1e-3f) return;
    const float dx = (px - (*nearest)["x"].get<float>()) / best, dz = (pz - (*nearest)["z"].get<float>()) / best;
    bot.WalkTo(px + dx * (kStoneReach + 1.5f - best), pz + dz * (kStoneReach + 1.5f - best), 0.5f, 3);
}

class AnswerWindows : public Rule {
public:
    const char* Name() const override { return "answer a window"; }
    int Priority() const override { return 95; }
    double RestAfterFailure() const override { return 3; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        return bot.WindowOpen() || (bot.HasText("Collect") && s["menus"].empty());
    }
    bool Do(Bot& bot) override {
        const auto& s = bot.State();
        if (!s["dialogue"].is_null()) return bot.Try("click Dialogue") && (bot.Try("wait 0.3"), true);
        if (bot.HasScreen("TitleScreenUi") && s.value("started", false)) return bot.Try("wait 0.5");
        // The window on top first: a popup or a board that came up over a cutscene holds it.
        if (OnTop(s, "PopupInfoUi")) {
            bot.Try("wait 0.6");  // popups take a moment before their button answers
            for (const char* answer : {"Collect", "Close", "Lovely", "Go!"})
                if (bot.HasText(answer) && bot.Try(std::string("click ") + answer)) return bot.Try("wait 0.5");
            return bot.Try("key escape") && bot.Try("wait 0.5");
        }
        if (s["puzzle"].value("open", false)) {
            bot.Try("click ClosePuzzle");
            bot.Try("wait 0.5");
            if (!bot.State()["puzzle"].value("open", false)) return StepAwayFromTheStone(bot), true;
            // A board that came up under a building's cutscene shuts once the cutscene is over.
            if (bot.HasText("Continue") && bot.Try("click Continue")) return bot.Try("wait 1");
            return bot.Try("key escape") && bot.Try("wait 0.5");
        }
        if (bot.HasScreen("BuildingCutsceneUi")) {
            bot.RunFor(3.5);
            return bot.Try("click Continue") && bot.Try("wait 1");
        }
        if (bot.HasScreen("PopupInfoUi")) {
            bot.Try("wait 0.6");
            return bot.Try("click Close") && bot.Try("wait 0.5");
        }
        if (bot.HasText("Collect") && s["menus"].empty()) return bot.Try("click Collect") && bot.Try("wait 0.6");
        if (bot.Try("click Close")) return bot.Try("wait 0.5");
        return bot.Try("key escape") && bot.Try("wait 0.5");
    }
};

// The job board's guided tour darkens all but one button: press the one its line names.
class FollowTutorial : public Rule {
public:
    const char* Name() const override { return "follow the job tutorial"; }
    int Priority() const override { return 98; }
    double RestAfterFailure() const override { return 2; }
    bool CanDo(Bot& bot) override { return bot.HasScreen("TutorialUi"); }
    bool Do(Bot& bot) override {
        bot.Try("wait 0.5");  // the overlay fades in before it takes a press
        std::string line;
        for (const auto& text : bot.State()["texts"])
            if (text.is_string() && text.get<std::string>().rfind("Tap ", std::string::npos) != std::string::npos &&
                text.get<std::string>().size() > 30)
                line = text.get<std::string>();
        if (line.find("Tap a job") != std::string::npos) {
            const auto& cards = bot.State()["jobBoard"];
            if (!cards.is_array() || cards.empty() || !cards[0].contains("x")) return false;
            const std::string at = Point(cards[0]["x"].get<double>(), cards[0]["y"].get<double>());
            return bot.Try("drag " + at + " " + at);
        }
        if (line.find("Tap Deliver") != std::string::npos) return bot.Try("click Deliver") && bot.Try("wait 0.6");
        if (line.find("Tap Close") != std::string::npos) return bot.Try("click Close") && bot.Try("wait 0.6");
        return false;
    }
};

// Low on health in a fight: a potion if one lies about, else into the village's safe area,
// which heals, and a rest there until the wounds have closed.
class Heal : public Rule {
public:
    const char* Name() const override { return "heal"; }
    int Priority() const override { return 90; }
    double RestAfterFailure() const override { return 30; }
    bool CanDo(Bot& bot) override {
        const bool pressed = Player(bot).value("inCombat", false) || NearestEnemy(bot, true) < 20;
        return Alive(bot) && HealthShare(bot) < 0.35f && (pressed || bot.State()["pickups"].value("Health Potion", 0) > 0);
    }
    bool Do(Bot& bot) override {
        if (bot.State()["pickups"].value("Health Potion", 0) > 0 && bot.Try("collect Health Potion")) return true;
        // Well inside the ring, so the monsters that follow give up at its edge.
        const float inside = std::max(2.f, 0.5f * bot.State().value("safeRadius", 4.f));
        const float before = HealthShare(bot);
        if (DistanceTo(bot, kHome.x, kHome.y) > inside) bot.WalkTo(kHome.x, kHome.y, inside, 40);
        bot.Try("stick 0 0");
        bot.RunFor(25, [&](const json&) { return bot.WindowOpen() || !Alive(bot) || HealthShare(bot) > 0.9f; });
        return HealthShare(bot) > before + 0.2f;
    }
};

// An enemy close by, or one that has seen the player: walk up, then stand still to cast.
class Fight : public Rule {
public:
    const char* Name() const override { return "fight"; }
    int Priority() const override { return 80; }
    double RestAfterFailure() const override { return 30; }
    bool CanDo(Bot& bot) override {
        if (!Alive(bot) || HealthShare(bot) < 0.35f) return false;
        return Player(bot).value("inCombat", false) || NearestEnemy(bot, true) < 30 || NearestEnemy(bot) < 35;
    }
    bool Do(Bot& bot) override { return StandAndCast(bot, [&] { return bot.Try("goto enemy"); }); }
};

// A kill quest names its enemy: the bot seeks out the nearest one of that kind.
class Hunt : public Rule {
public:
    const char* Name() const override { return "hunt for a quest"; }
    int Priority() const override { return 50; }
    double RestAfterFailure() const override { return 40; }
    bool CanDo(Bot& bot) override { return Alive(bot) && HealthShare(bot) > 0.35f && !bot.WindowOpen() && Quarry(bot); }
    bool Do(Bot& bot) override {
        return StandAndCast(bot, [&] {
            const json* quarry = Quarry(bot);
            return quarry && bot.WalkTo((*quarry)["x"].get<float>(), (*quarry)["z"].get<float>(), 5, 40);
        });
    }

private:
    static constexpr float kReach = 70;
    // The nearest living enemy a kill quest still asks for, or null.
    static const json* Quarry(Bot& bot) {
        std::set<std::string> asked;
        for (const auto& goal : bot.State()["questGoals"])
            if (goal.value("kind", "") == "kill" && goal.contains("enemy")) asked.insert(goal["enemy"].get<std::string>());
        const json* nearest = nullptr;
        float best = 1e9f;
        for (const auto& enemy : bot.State()["enemies"]) {
            if (!asked.count(enemy.value("kind", ""))) continue;
            float d = DistanceTo(bot, enemy.value("x", 0.f), enemy.value("z", 0.f));
            if (d > kReach) continue;  // a hunt, not a trek to the far edge of the desert
            if (d < best) best = d, nearest = &enemy;
        }
        return nearest;
    }
};

// A quest that is done is collected from the quest screen: open it, press its title, Collect.
class CollectQuest : public Rule {
public:
    const char* Name() const override { return "collect a quest"; }
    int Priority() const override { return 70; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        return Alive(bot) && !bot.WindowOpen() && !s["quests"]["collectable"].empty() &&
               !s["collectableTitles"].empty();
    }
    bool Do(Bot& bot) override {
        const std::string title = bot.State()["collectableTitles"][0].get<std::string>();
        const auto finished = bot.State()["quests"]["finished"].size();
        bool done = bot.Try("click Quests") && bot.Try("wait 0.5") && bot.Try("click " + title) &&
                    bot.Try("wait 0.3") && bot.Try("click Collect") && bot.Try("wait 0.5");
        bot.Try("click Close");
        bot.Try("wait 0.5");
        return done && bot.State()["quests"]["finished"].size() > finished;
    }
};

// A job the backpack can pay for is delivered at the job board.
class DeliverMission : public Rule {
public:
    const char* Name() const override { return "deliver a job"; }
    int Priority() const override { return 65; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && Chosen(bot.State()) >= 0; }
    bool Do(Bot& bot) override {
        const auto gold = bot.State().value("gold", 0);
        if (!bot.Try("click Jobs")) return false;
        bot.RunFor(2, [](const json& s) { return s["jobBoard"].is_array(); });
        bool done = false;
        const int chosen = Chosen(bot.State());
        const auto& cards = bot.State()["jobBoard"];
        // The board lists the jobs in the order of `missions`.
        if (chosen >= 0 && cards.is_array() && std::size_t(chosen) < cards.size()) {
            const json card = cards[std::size_t(chosen)];
            if (card.value("deliverable", false) && card.contains("x")) {
                const std::string at = Point(card["x"].get<double>(), card["y"].get<double>());
                done = bot.Try("drag " + at + " " + at) && bot.Try("click Deliver") && bot.Try("wait 0.6");
            }
        }
        bot.Try("click Close");
        bot.Try("wait 0.6");
        return done && bot.State().value("gold", 0) > gold;
    }

private:
    // The first job that can be paid without what a quest is waiting for; -1 when none.
    static int Chosen(const json& s) {
        const std::set<std::string> kept = KeptGoods(s);
        for (std::size_t i = 0; i < s["missions"].size(); ++i) {
            const auto& mission = s["missions"][i];
            if (mission.value("deliverable", false) && !Spends(mission["resources"], kept)) return int(i);
        }
        return -1;
    }
};

// A building the architect would raise now: ask for it through the Build menu.
class Build : public Rule {
public:
    const char* Name() const override { return "build"; }
    int Priority() const override { return 60; }
    double RestAfterFailure() const override { return 45; }
    bool CanDo(Bot& bot) override {
        if (!Alive(bot) || bot.WindowOpen()) return false;
        const auto& s = bot.State();
        // Goods an item quest is waiting for are not spent on a building nobody asked for.
        const std::set<std::string> kept = KeptGoods(s);
        std::set<std::string> asked;
        for (const auto& goal : s["questGoals"])
            if (goal.value("kind", "") == "building")
                for (const auto& [id, level] : goal["buildings"].items()) asked.insert(id);
        for (const auto& [id, cost] : s["buildingCosts"].items())
            if (cost.value("affordable", false) && (asked.count(id) || !Spends(cost["resources"], kept))) return true;
        return false;
    }
    bool Do(Bot& bot) override {
        const json before = bot.State()["buildings"];
        if (!bot.Try("click build")) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("ArchitectUi"); });
        bool bought = false;
        for (const char* caption : {"Upgrade", "Build"}) {
            if (!bot.HasText(caption) || !bot.Try(std::string("click ") + caption)) continue;
            bot.Try("wait 0.5");
            if (bot.State()["buildings"] != before) {
                bought = true;
                break;
            }
        }
        if (!bought && bot.HasScreen("ArchitectUi")) bot.Try("click Close"), bot.Try("wait 0.5");
        return bought;
    }
};

// An open tangram board with pieces in hand: each piece onto the free slot of its shape,
// turned until the board counts it right.
class SolveTangram : public Rule {
public:
    const char* Name() const override { return "solve a tangram"; }
    int Priority() const override { return 97; }  // before the window is closed as any other
    double RestAfterFailure() const override { return 120; }
    bool CanDo(Bot& bot) override {
        const auto& puzzle = bot.State()["puzzle"];
        return puzzle.value("open", false) && !puzzle["pieces"].empty();
    }
    bool Do(Bot& bot) override {
        const int before = bot.State()["puzzle"].value("correct", 0);
        std::set<std::size_t> used;
        for (std::size_t p = 0; p < bot.State()["puzzle"]["pieces"].size(); ++p) {
            const json piece = bot.State()["puzzle"]["pieces"][p];
            const json slots = bot.State()["puzzle"]["slots"];
            for (std::size_t s = 0; s < slots.size(); ++s) {
                if (used.count(s) || slots[s].value("solved", false) || slots[s]["shape"] != piece["shape"]) continue;
                used.insert(s);
                const int correct = bot.State()["puzzle"].value("correct", 0);
                bot.Try("drag " + Quoted(piece["name"].get<std::string>()) + " " +
                        Point(slots[s]["x"].get<double>(), slots[s]["y"].get<double>()));
                for (int turn = 0; turn < 8 && bot.State()["puzzle"].value("correct", 0) <= correct; ++turn)
                    bot.Try("click Rotate");
                break;
            }
        }
        bot.Try("click ClosePuzzle");
        bot.Try("wait 0.5");
        return bot.State()["puzzle"].value("correct", 0) > before;
    }
};

// With gold to spare, the wizard sells a level of health or damage, whichever is lower.
class BuyStats : public Rule {
public:
    const char* Name() const override { return "buy stat levels"; }
    int Priority() const override { return 55; }
    double RestAfterFailure() const override { return 120; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        return Alive(bot) && !bot.WindowOpen() && s["combatStats"].is_object() && s.value("gold", 0) >= kSpare &&
               bot.Now() >= nextVisit_;
    }
    bool Do(Bot& bot) override {
        nextVisit_ = bot.Now() + 240;
        const json before = bot.State()["combatStats"];
        if (!bot.Try("goto UpgradeWizard") || !bot.Try("tap UpgradeWizard")) return false;
        bot.RunFor(1, [&](const json&) { return bot.HasScreen("WizardShopUi"); });
        for (int bought = 0; bought < 3 && bot.State().value("gold", 0) >= kSpare; ++bought) {
            const auto& stats = bot.State()["combatStats"];
            const bool health = stats.value("health", 1) <= stats.value("damage", 1);
            if (!bot.Try(health ? "click Buy Health" : "click Buy Damage")) break;
            bot.Try("wait 0.2");
        }
        if (bot.HasScreen("WizardShopUi")) bot.Try("click Close"), bot.Try("wait 1");
        return bot.State()["combatStats"] != before;
    }

private:
    static constexpr int kSpare = 120;  // what stays for the architect
    double nextVisit_ = 300;
};

// Strong enough for the next boss, or the campaign asks for one: to the arena stone and tap it.
class ChallengeBoss : public Rule {
public:
    const char* Name() const override { return "challenge a boss"; }
    int Priority() const override { return 45; }
    double RestAfterFailure() const override { return 60; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        if (!Alive(bot) || bot.WindowOpen() || !s.contains("bossLevel") || !s["boss"].is_null() || HealthShare(bot) < 0.9f ||
            bot.Now() < nextTry_)
            return false;
        const int level = s.value("bossLevel", 0);
        const auto& stats = s["combatStats"];
        const int strength = stats.is_object() ? stats.value("health", 1) + stats.value("damage", 1) : 2;
        bool asked = false;
        for (const auto& goal : s["questGoals"]) asked = asked || (goal.value("kind", "") == "boss" && goal.value("level", 0) > level);
        return strength >= 6 + 4 * level || (asked && strength >= 4 + 2 * level);
    }
    bool Do(Bot& bot) override {
        nextTry_ = bot.Now() + 600;  // a loss is not tried again at once
        if (!bot.Try("goto BossTrigger") || !bot.Try("tap BossTrigger")) return false;
        bot.RunFor(3, [&](const json& s) { return !s["boss"].is_null(); });
        return bot.State().value("arena", "") == "closed";
    }

private:
    double nextTry_ = 600;
};

// A boss fight is on: stand and cast, closing in again when nothing is in reach.
class BossFight : public Rule {
public:
    const char* Name() const override { return "fight the boss"; }
    int Priority() const override { return 85; }
    double RestAfterFailure() const override { return 1; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.State()["boss"].is_null() && !bot.WindowOpen(); }
    bool Do(Bot& bot) override {
        const int level = bot.State().value("bossLevel", 0);
        bot.Try("stick 0 0");
        bot.RunFor(5, [&](const json& s) { return s["boss"].is_null() || !Alive(bot) || bot.WindowOpen(); });
        if (!bot.State()["boss"].is_null() && Player(bot)["target"].is_null()) bot.Try("goto enemy");
        return bot.State().value("bossLevel", 0) > level || !bot.State()["boss"].is_null();
    }
};

// Now and then a villager is visited and listened to.
class TalkToVillager : public Rule {
public:
    const char* Name() const override { return "talk to a villager"; }
    int Priority() const override { return 40; }
    double RestAfterFailure() const override { return 60; }
    bool CanDo(Bot& bot) override {
        return Alive(bot) && !bot.WindowOpen() && bot.Now() >= nextTalk_ &&
               !bot.State()["villagers"].empty();
    }
    bool Do(Bot& bot) override {
        const auto& villagers = bot.State()["villagers"];
        const json villager = villagers[static_cast<std::size_t>(bot.Random().Range(0, int(villagers.size()) - 1))];
        nextTalk_ = bot.Now() + 180;
        const std::string name = villager["name"].get<std::string>();
        // Only one close by: a visit is on the way, not a trek across the desert.
        if (DistanceTo(bot, villager["x"].get<float>(), villager["z"].get<float>()) > 30) return false;
        if (!bot.WalkTo(villager["x"].get<float>(), villager["z"].get<float>(), 3, 20)) return false;
        if (!bot.Try("tap " + name)) return false;
        for (int line = 0; line < 30 && !bot.State()["dialogue"].is_null(); ++line) {
            bot.Try("wait 0.4");
            bot.Try("click Dialogue");
        }
        return true;
    }

private:
    double nextTalk_ = 90;
};

// Gathering: what the jobs ask first, else whatever lies in the sand, chosen by the seed.
class Gather : public Rule {
public:
    const char* Name() const override { return "gather"; }
    int Priority() const override { return 10; }
    double RestAfterFailure() const override { return 8; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && !bot.State()["pickups"].empty(); }
    bool Do(Bot& bot) override {
        const auto& s = bot.State();
        std::vector<std::string> lying, wanted;
        for (const auto& [kind, count] : s["pickups"].items())
            if (count.get<int>() > 0) lying.push_back(kind);
        if (lying.empty()) return false;
        for (const auto& mission : s["missions"])
            for (const auto& [name, amount] : mission["resources"].items())
                if (s["inventory"].value(name, 0) < amount.get<int>() && s["pickups"].value(name, 0) > 0) wanted.push_back(name);
        auto wantFor = [&](const json& cost, int weight) {
            for (const auto& [name, amount] : cost["resources"].items())
                if (s["inventory"].value(name, 0) < amount.get<int>() && s["pickups"].value(name, 0) > 0)
                    for (int i = 0; i < weight; ++i) wanted.push_back(name);
        };
        for (const auto& [id, cost] : s["buildingCosts"].items()) wantFor(cost, 1);
        for (const auto& goal : s["questGoals"]) {
            if (goal.value("kind", "") == "building")
                for (const auto& [id, level] : goal["buildings"].items())
                    if (s["buildingCosts"].contains(id) && s["buildings"].value(id, 0) < level.get<int>())
                        wantFor(s["buildingCosts"][id], 3);
            if (goal.value("kind", "") != "item" || !goal.contains("item")) continue;
            const std::string item = goal["item"].get<std::string>();
            if (s["inventory"].value(item, 0) < goal.value("count", 0) && s["pickups"].value(item, 0) > 0) {
                wanted.push_back(item);  // twice: the campaign comes before the job board
                wanted.push_back(item);
            }
        }
        std::vector<std::string>& pool = wanted.empty() || bot.Random().Chance(0.3f) ? lying : wanted;
        // One kind drawn by the seed, so the walks spread over the desert.
        const std::string kind = pool[static_cast<std::size_t>(bot.Random().Range(0, int(pool.size()) - 1))];
        const auto held = s["inventory"].dump() + std::to_string(s.value("gold", 0));
        bot.Try("collect " + kind);
        return bot.State()["inventory"].dump() + std::to_string(bot.State().value("gold", 0)) != held;
    }
};

// Walk after walk ends short of where it led: the paths from here lead nowhere (a wedge between
// dunes, the well's wall at the back), so head home by the stick alone, round the arena's wall,
// and start again from the village. After one short walk it would come home too often.
class HeadHome : public Rule {
public:
    const char* Name() const override { return "head home"; }
    int Priority() const override { return 93; }
    double RestAfterFailure() const override { return 60; }
    bool CanDo(Bot& bot) override {
        // Pressed against the well, no path leads anywhere: one short walk is enough to tell.
        const bool byTheWell = DistanceTo(bot, 0, 0) < 3.5f;
        return Alive(bot) && !bot.WindowOpen() && (bot.FailedWalks() >= 2 || (byTheWell && bot.FailedWalks() >= 1));
    }
    bool Do(Bot& bot) override {
        bot.ForgetFailedWalks();
        const auto& p = Player(bot);
        const float x = p.value("x", 0.f), z = p.value("z", 0.f);
        const float side = x < 0 ? -kAround : kAround;
        // The arena stands between the southern desert and the village.
        if (z > kArenaZ - kAround && std::abs(x) < kAround) {
            Leg(bot, side, z + 4);
            Leg(bot, side, kArenaZ - kAround);
        }
        return Leg(bot, kHome.x, kHome.y);
    }

private:
    // A straight walk; where the sand is blocked (a wedge between dunes), back out the way it
    // came, go round to one side or the other, and on again.
    static bool Leg(Bot& bot, float x, float z) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const float before = DistanceTo(bot, x, z);
            if (bot.WalkTo(x, z, 4, 10)) return true;
            if (DistanceTo(bot, x, z) < before - 5) continue;
            const auto& p = Player(bot);
            const float px = p.value("x", 0.f), pz = p.value("z", 0.f);
            const float length = std::max(DistanceTo(bot, x, z), 0.1f);
            const float dx = (x - px) / length, dz = (z - pz) / length;
            const float side = attempt % 2 == 0 ? 1.f : -1.f;
            const float reach = 8.f + 4.f * float(attempt);
            bot.WalkTo(px - dx * reach, pz - dz * reach, 2, 5);
            bot.WalkTo(px - dx * reach - dz * side * reach, pz - dz * reach + dx * side * reach, 2, 6);
        }
        return false;
    }

    static constexpr float kArenaZ = 48;
    static constexpr float kAround = 30;
};

// The player is up on a camel: off again before anything else, since a rider cannot cast or tap.
class Dismount : public Rule {
public:
    const char* Name() const override { return "dismount"; }
    int Priority() const override { return 92; }
    double RestAfterFailure() const override { return 3; }
    bool CanDo(Bot& bot) override { return Player(bot).value("state", "") == "Riding" && !bot.WindowOpen(); }
    bool Do(Bot& bot) override {
        if (!bot.Try("click Dismount")) bot.Try("key e");
        bot.Try("wait 0.5");
        return Player(bot).value("state", "") != "Riding";
    }
};

// A Tobbin out in the dunes, not yet with the player (or left waiting): walk up, say hello, and
// have it follow.
class BefriendTobbin : public Rule {
public:
    const char* Name() const override { return "befriend a Tobbin"; }
    int Priority() const override { return 42; }
    double RestAfterFailure() const override { return 120; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && Lonely(bot) >= 0; }
    bool Do(Bot& bot) override {
        const int index = Lonely(bot);
        const std::string name = bot.State()["companions"][std::size_t(index)]["name"].get<std::string>();
        if (!bot.Try("goto " + name)) return false;
        bot.RunFor(1.5);
        for (int tap = 0; tap < 3 && !Joined(bot, index); ++tap) {
            if (!bot.Try("tap " + name)) break;
            // Its introduction, read to the end; then it comes along.
            for (int line = 0; line < 20 && !bot.State()["dialogue"].is_null(); ++line) {
                bot.Try("wait 0.4");
                bot.Try("click Dialogue");
            }
            bot.RunFor(1);
        }
        return Joined(bot, index);
    }

private:
    static bool Joined(Bot& bot, int index) {
        const std::string state = bot.State()["companions"][std::size_t(index)].value("state", "");
        return state == "Follow" || state == "Combat";
    }
    // The nearest Tobbin within a short walk that does not follow; -1 when none.
    static int Lonely(Bot& bot) {
        int chosen = -1;
        float best = 45;
        const auto& companions = bot.State()["companions"];
        for (std::size_t i = 0; i < companions.size(); ++i) {
            const auto& c = companions[i];
            const std::string state = c.value("state", "");
            if ((state != "Idle" && state != "Wait") || !c.contains("x")) continue;
            const float d = DistanceTo(bot, c["x"].get<float>(), c["z"].get<float>());
            if (d < best) best = d, chosen = int(i);
        }
        return chosen;
    }
};

// A Tobbin's star shows: tap it and raise its lowest skill.
class UpgradeTobbin : public Rule {
public:
    const char* Name() const override { return "upgrade a Tobbin"; }
    int Priority() const override { return 62; }
    double RestAfterFailure() const override { return 60; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && Ready(bot) >= 0; }
    bool Do(Bot& bot) override {
        const int index = Ready(bot);
        const json companion = bot.State()["companions"][std::size_t(index)];
        const std::string name = companion["name"].get<std::string>();
        if (!bot.Try("goto " + name)) return false;
        bot.RunFor(0.5);
        if (!bot.Try("tap " + name)) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("FriendUpgradeUi"); });
        if (!bot.HasScreen("FriendUpgradeUi")) return false;
        bot.Try("wait 0.5");
        const auto& levels = companion["levels"];
        const char* choice = "Stronger Swipe";
        if (levels.value("attackRate", 0) < levels.value("damage", 0)) choice = "Quicker Paws";
        if (levels.value("critChance", 0) < std::min(levels.value("damage", 0), levels.value("attackRate", 0)))
            choice = "Lucky Strike";
        bot.Try(std::string("click ") + choice);
        bot.Try("wait 0.8");
        if (bot.HasScreen("FriendUpgradeUi")) bot.Try("click Close"), bot.Try("wait 0.5");
        return bot.State()["companions"][std::size_t(index)]["levels"] != levels;
    }

private:
    static int Ready(Bot& bot) {
        const auto& companions = bot.State()["companions"];
        for (std::size_t i = 0; i < companions.size(); ++i)
            if (companions[i].value("upgradeReady", false) && companions[i].contains("x") &&
                DistanceTo(bot, companions[i]["x"].get<float>(), companions[i]["z"].get<float>()) < 40)
                return int(i);
        return -1;
    }
};

// A camel without a name: walk up, tap it, type a short name into the field and confirm.
class NameCamel : public Rule {
public:
    const char* Name() const override { return "name a camel"; }
    int Priority() const override { return 41; }
    double RestAfterFailure() const override { return 180; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && Unnamed(bot) >= 0 && bot.Now() > 120; }
    bool Do(Bot& bot) override {
        const int index = Unnamed(bot);
        const std::string id = bot.State()["camels"][std::size_t(index)]["id"].get<std::string>();
        if (!bot.Try("goto " + id)) return false;
        bot.RunFor(0.5);
        if (!bot.Try("tap " + id)) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("CamelNameUi"); });
        if (!bot.HasScreen("CamelNameUi")) return false;
        static const char* const kNames[] = {"Sandy", "Humphrey", "Dune", "Biscuit", "Saffron", "Pebble"};
        bot.Try("wait 0.5");
        bot.Try(std::string("type ") + kNames[bot.Random().Range(0, 5)]);
        bot.Try("click Confirm");
        bot.Try("wait 0.8");
        return bot.State()["camels"][std::size_t(index)].value("named", false);
    }

private:
    static int Unnamed(Bot& bot) {
        const auto& camels = bot.State()["camels"];
        for (std::size_t i = 0; i < camels.size(); ++i)
            if (!camels[i].value("named", true) && camels[i].contains("id") && camels[i].contains("x") &&
                DistanceTo(bot, camels[i]["x"].get<float>(), camels[i]["z"].get<float>()) < 40)
                return int(i);
        return -1;
    }
};

// Now and then a ride: up on a named camel for a few gathering walks, then off again (the
// dismount rule takes the player down when the ride ends or anything needs the player).
class RideCamel : public Rule {
public:
    const char* Name() const override { return "ride a camel"; }
    int Priority() const override { return 12; }
    double RestAfterFailure() const override { return 120; }
    bool CanDo(Bot& bot) override {
        return Alive(bot) && !bot.WindowOpen() && bot.Now() >= nextRide_ && Player(bot).value("state", "") != "Riding" &&
               Named(bot) >= 0 && !bot.State()["pickups"].empty();
    }
    bool Do(Bot& bot) override {
        nextRide_ = bot.Now() + 300;
        const json camel = bot.State()["camels"][std::size_t(Named(bot))];
        const std::string id = camel["id"].get<std::string>();
        if (!bot.Try("goto " + id)) return false;
        // A camel answers a tap only from a few steps away.
        bot.WalkTo(camel["x"].get<float>(), camel["z"].get<float>(), 2.5f, 5);
        bot.RunFor(0.5);
        for (int tap = 0; tap < 2 && Player(bot).value("state", "") != "Riding"; ++tap)
            if (bot.Try("tap " + id)) bot.Try("wait 0.5");
        if (Player(bot).value("state", "") != "Riding") return false;
        for (int walk = 0; walk < 3 && Player(bot).value("state", "") == "Riding"; ++walk) {
            std::vector<std::string> lying;
            for (const auto& [kind, count] : bot.State()["pickups"].items())
                if (count.get<int>() > 0) lying.push_back(kind);
            if (lying.empty() || bot.WindowOpen() || NearestEnemy(bot, true) < 25) break;
            bot.Try("collect " + lying[static_cast<std::size_t>(bot.Random().Range(0, int(lying.size()) - 1))]);
        }
        return true;
    }

private:
    static int Named(Bot& bot) {
        const auto& camels = bot.State()["camels"];
        for (std::size_t i = 0; i < camels.size(); ++i)
            if (camels[i].value("named", false) && !camels[i].value("ridden", false) && camels[i].contains("x") &&
                DistanceTo(bot, camels[i]["x"].get<float>(), camels[i]["z"].get<float>()) < 30)
                return int(i);
        return -1;
    }
    double nextRide_ = 420;
};

// What a quest or a building still lacks, by good: the merchant may sell it.
std::map<std::string, int> Lacking(const json& s) {
    std::map<std::string, int> lack;
    auto want = [&](const std::string& name, int amount) {
        const int short_ = amount - s["inventory"].value(name, 0);
        if (short_ > 0) lack[name] = std::max(lack[name], short_);
    };
    for (const auto& goal : s["questGoals"]) {
        if (goal.value("kind", "") == "item" && goal.contains("item")) want(goal["item"].get<std::string>(), goal.value("count", 0));
        if (goal.value("kind", "") == "building")
            for (const auto& [id, level] : goal["buildings"].items())
                if (s["buildingCosts"].contains(id) && s["buildings"].value(id, 0) < level.get<int>())
                    for (const auto& [name, amount] : s["buildingCosts"][id]["resources"].items()) want(name, amount.get<int>());
    }
    return lack;
}

// The merchant's shop has what a quest or a building waits on: buy it, keeping gold in hand.
class BuyFromMerchant : public Rule {
public:
    const char* Name() const override { return "buy from the merchant"; }
    int Priority() const override { return 58; }
    double RestAfterFailure() const override { return 90; }
    bool CanDo(Bot& bot) override { return Alive(bot) && !bot.WindowOpen() && bot.Now() >= nextVisit_ && Offer(bot) >= 0; }
    bool Do(Bot& bot) override {
        nextVisit_ = bot.Now() + 120;
        const json before = bot.State()["inventory"];
        if (!bot.Try("goto Merchant") || !bot.Try("tap Merchant")) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("MerchantChoice"); });
        if (!bot.Try("click Item Shop")) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("ShopUi"); });
        for (int bought = 0; bought < 4 && bot.HasScreen("ShopUi"); ++bought) {
            const int offer = Offer(bot);
            if (offer < 0 || !bot.Try("click Offer " + std::to_string(offer + 1)) || !bot.Try("click Buy")) break;
            bot.Try("wait 0.4");
            if (bot.HasText("Collect")) bot.Try("click Collect"), bot.Try("wait 0.6");
        }
        if (bot.HasScreen("ShopUi")) bot.Try("click Close"), bot.Try("wait 0.8");
        return bot.State()["inventory"] != before;
    }

private:
    // The first offer of something lacking that leaves gold for the architect; -1 when none.
    static int Offer(Bot& bot) {
        const auto& s = bot.State();
        if (!s["shop"].is_object()) return -1;
        const auto lack = Lacking(s);
        const auto& offers = s["shop"]["offers"];
        for (std::size_t i = 0; i < offers.size(); ++i) {
            const std::string name = offers[i].value("resourceName", "");
            if (lack.count(name) && s.value("gold", 0) >= offers[i].value("cost", 1 << 30) + 40) return int(i);
        }
        return -1;
    }
    double nextVisit_ = 60;
};

// With cactus flowers to spare and the god built: offer them for gold.
class OfferToCactusGod : public Rule {
public:
    const char* Name() const override { return "offer to the cactus god"; }
    int Priority() const override { return 35; }
    double RestAfterFailure() const override { return 180; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        if (!Alive(bot) || bot.WindowOpen() || bot.Now() < nextVisit_ || s["buildings"].value("cactusGod", 0) < 1) return false;
        const int kept = Lacking(s).count("Cactus Flower") ? Lacking(s).at("Cactus Flower") + s["inventory"].value("Cactus Flower", 0) : 0;
        return s["inventory"].value("Cactus Flower", 0) >= kept + 6;
    }
    bool Do(Bot& bot) override {
        nextVisit_ = bot.Now() + 240;
        const int gold = bot.State().value("gold", 0);
        const int flowers = bot.State()["inventory"].value("Cactus Flower", 0);
        if (!bot.Try("goto CactusGod") || !bot.Try("tap CactusGod")) return false;
        bot.RunFor(2, [&](const json&) { return bot.HasScreen("CactusGodUi"); });
        if (!bot.HasScreen("CactusGodUi")) return false;
        bot.Try("wait 0.5");
        bot.Try("click Convert");  // the slider starts at half of the flowers held
        bot.Try("wait 1.5");
        if (bot.HasScreen("CactusGodUi")) bot.Try("click Close"), bot.Try("wait 0.5");
        // The god throws the gold as coins: pick them up.
        for (int pile = 0; pile < 4; ++pile)
            if (!bot.Try("collect Large Gold, Medium Gold, Small Gold")) break;
        return bot.State()["inventory"].value("Cactus Flower", 0) < flowers || bot.State().value("gold", 0) > gold;
    }

private:
    double nextVisit_ = 300;
};

// The time shrine's gift is ready: tap it and collect.
class CollectShrine : public Rule {
public:
    const char* Name() const override { return "collect the time shrine"; }
    int Priority() const override { return 38; }
    double RestAfterFailure() const override { return 120; }
    bool CanDo(Bot& bot) override {
        return Alive(bot) && !bot.WindowOpen() && bot.State()["shrine"].is_object() &&
               bot.State()["shrine"].value("ready", false);
    }
    bool Do(Bot& bot) override {
        if (!bot.Try("goto TimeShrine") || !bot.Try("tap TimeShrine")) return false;
        bot.Try("wait 0.6");
        if (bot.HasText("Collect")) bot.Try("click Collect"), bot.Try("wait 0.8");
        if (bot.HasScreen("TimeShrineUi")) bot.Try("click Close"), bot.Try("wait 0.5");
        return !bot.State()["shrine"].value("ready", true);
    }
};

// The ghost at its tombstone or the moon owl has come: go and hear what it has to say.
class VisitCreature : public Rule {
public:
    const char* Name() const override { return "visit the ghost or the owl"; }
    int Priority() const override { return 48; }
    double RestAfterFailure() const override { return 30; }
    bool CanDo(Bot& bot) override {
        const auto& e = bot.State()["event"];
        return Alive(bot) && !bot.WindowOpen() && e.is_string() && (e == "Ghost" || e == "MoonOwl");
    }
    bool Do(Bot& bot) override {
        const std::string who = bot.State()["event"].get<std::string>();
        if (!bot.Try("goto " + who)) return false;
        bot.Try("stick 0 0");
        if (!bot.Try("tap " + who)) return false;
        bot.RunFor(1, [](const json& s) { return !s["dialogue"].is_null(); });
        for (int line = 0; line < 20 && !bot.State()["dialogue"].is_null(); ++line) {
            bot.Try("wait 0.4");
            bot.Try("click Dialogue");
        }
        bot.RunFor(2, [](const json& s) { return s["event"].is_null(); });
        return bot.State()["event"].is_null();
    }
};

// Rich enough: the protector shrine widens the village's safe area.
class WidenSafeArea : public Rule {
public:
    const char* Name() const override { return "widen the safe area"; }
    int Priority() const override { return 36; }
    double RestAfterFailure() const override { return 300; }
    bool CanDo(Bot& bot) override {
        const auto& s = bot.State();
        return Alive(bot) && !bot.WindowOpen() && bot.Now() >= nextVisit_ && s.value("gold", 0) >= 600 &&
               s.value("safeRadius", 48.f) < 47.9f && !Player(bot).value("inCombat", false);
    }
    bool Do(Bot& bot) override {
        nextVisit_ = bot.Now() + 600;
        const float before = bot.State().value("safeRadius", 0.f);
        if (!bot.Try("goto VillageProtector") || !bot.Try("tap VillageProtector")) return false;
        bot.RunFor(1.5, [&](const json&) { return bot.HasScreen("VillageProtectorUi"); });
        if (!bot.HasScreen("VillageProtectorUi")) return false;
        bot.Try("wait 0.5");
        bot.Try("click Upgrade");
        bot.Try("wait 0.8");
        if (bot.HasScreen("VillageProtectorUi")) bot.Try("click Close"), bot.Try("wait 0.8");
        return bot.State().value("safeRadius", 0.f) > before;
    }

private:
    double nextVisit_ = 600;
};

// When nothing else can act: a stroll to somewhere new.
class Wander : public Rule {
public:
    const char* Name() const override { return "wander"; }
    int Priority() const override { return 1; }
    double RestAfterFailure() const override { return 0; }
    bool CanDo(Bot& bot) override { return Alive(bot); }
    bool Do(Bot& bot) override {
        glm::vec2 to = bot.Random().InsideUnitCircle() * 45.f;
        bot.WalkTo(to.x, to.y, 3, 20);
        return true;
    }
};

}  // namespace

std::vector<std::unique_ptr<Rule>> AllRules() {
    std::vector<std::unique_ptr<Rule>> rules;
    rules.push_back(std::make_unique<StartGame>());
    rules.push_back(std::make_unique<SolveTangram>());
    rules.push_back(std::make_unique<FollowTutorial>());
    rules.push_back(std::make_unique<AnswerWindows>());
    rules.push_back(std::make_unique<Heal>());
    rules.push_back(std::make_unique<Fight>());
    rules.push_back(std::make_unique<CollectQuest>());
    rules.push_back(std::make_unique<DeliverMission>());
    rules.push_back(std::make_unique<Build>());
    rules.push_back(std::make_unique<Hunt>());
    rules.push_back(std::make_unique<BuyStats>());
    rules.push_back(std::make_unique<ChallengeBoss>());
    rules.push_back(std::make_unique<BossFight>());
    rules.push_back(std::make_unique<TalkToVillager>());
    rules.push_back(std::make_unique<Dismount>());
    rules.push_back(std::make_unique<HeadHome>());
    rules.push_back(std::make_unique<BefriendTobbin>());
    rules.push_back(std::make_unique<UpgradeTobbin>());
    rules.push_back(std::make_unique<NameCamel>());
    rules.push_back(std::make_unique<RideCamel>());
    rules.push_back(std::make_unique<BuyFromMerchant>());
    rules.push_back(std::make_unique<OfferToCactusGod>());
    rules.push_back(std::make_unique<CollectShrine>());
    rules.push_back(std::make_unique<VisitCreature>());
    rules.push_back(std::make_unique<WidenSafeArea>());
    rules.push_back(std::make_unique<Gather>());
    rules.push_back(std::make_unique<Wander>());
    std::stable_sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
    return rules;
}

}  // namespace quorrin_app
