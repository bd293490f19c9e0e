#include "game/combat/combat_automation.h"

#include "game/combat/player_combat.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/navigation.h"
#include <map>

#include "game/combat/combat_target_system.h"
#include "game/combat/player_combat.h"
#include "game/combat/player_controller.h"
#include "game/core/script_frames.h"
#include "game/core/time_manager.h"
#include "game/core/tappable.h"

namespace quorrin {

namespace {

const char* StateName(PlayerController::State state) {
    switch (state) {
        case PlayerController::State::Idle: return "Idle";
        case PlayerController::State::Dead: return "Dead";
        case PlayerController::State::Spinning: return "Spinning";
        case PlayerController::State::Riding: return "Riding";
    }
    return "Idle";
}

// Height is left out because the player's origin sits about half a capsule above the ground: from
// (0, 1, 0) to (3, 0, 4) is 5.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A plain decimal such as 12, -3.5 or 0.25: what a script writes for a place. Exponents,
// hexadecimal, inf and nan are refused rather than read as something else.
double Number(const std::string& text, const char* what) {
    // The sign is skipped only when something follows it, so a lone "-" is tested as a digit and
    // refused. An empty text is refused too.
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    bool digits = false, point = false, plain = i < text.size();
    for (; i < text.size() && plain; ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            plain = false;
    }
    // Refused text becomes NAN, and a digit string too large for a double becomes infinity; the
    // one test below catches both.
    double v = plain && digits ? std::strtod(text.c_str(), nullptr) : NAN;
    if (!std::isfinite(v)) throw std::runtime_error(std::string(what) + " must be a plain number, not '" + text + "'");
    return v;
}

// The corners to walk through, from the player's spot on the mesh to the goal's.
std::vector<glm::vec3> Route(engine::Scene& scene, const glm::vec3& from, const glm::vec3& goal) {
    auto* nav = scene.GetSystem<engine::Navigation>();
    // Without a mesh, or without a path on it, the route is the goal alone: a straight walk. The
    // route is thus never empty, which lets Goto index it freely.
    if (!nav || !nav->Mesh()) return {goal};
    auto path = nav->Mesh()->FindPath(nav->SamplePosition(from, 4.f).position, goal);
    if (path.empty()) return {goal};
    return path;
}

std::map<std::string, CombatAutomation::PlaceFinder>& Places() {
    // Created on first use, so places can be registered even while other globals are still being
    // initialised.
    static std::map<std::string, CombatAutomation::PlaceFinder> places;
    return places;
}

}  // namespace

PlayerController& CombatAutomation::Player() {
    PlayerController* player = GameScene::HasCurrent() ? GameScene::Current().FindComponent<PlayerController>() : nullptr;
    if (!player) throw std::runtime_error("there is no player in the world");
    return *player;
}

// Registering a word again replaces its earlier finder.
void CombatAutomation::AddPlace(const std::string& word, PlaceFinder finder) { Places()[word] = std::move(finder); }

engine::StateValue CombatAutomation::PlayerState() {
    engine::StateValue state = engine::StateValue::Object();
    PlayerController& player = PlayerController::Instance();
    glm::vec3 at = PlayerController::Position();
    state["x"] = at.x;
    state["y"] = at.y;
    state["z"] = at.z;
    state["state"] = StateName(player.state);
    state["moving"] = player.moving;
    state["allowMovement"] = player.allowMovement_;
    PlayerCombat& combat = PlayerCombat::Instance();
    state["health"] = combat.life.Current();
    state["maxHealth"] = combat.life.Max();
    state["alive"] = combat.life.Alive();
    state["inCombat"] = CombatTargetSystem::InCombat();
    Target* target = CombatTargetSystem::GetTarget();
    state["target"] = target ? engine::StateValue(target->GetObject().Name()) : engine::StateValue(nullptr);
    return state;
}

void CombatAutomation::Goto(engine::Scene& scene, const std::string& name) {
    if (name.empty()) throw std::runtime_error("goto needs the name of an object or a character class");
    engine::Object* target = nullptr;
    if (auto place = Places().find(name); place != Places().end()) {
        target = place->second(scene);
        if (!target) throw std::runtime_error("there is no " + name + " to go to");
    } else {
        target = Tappable::FindNamedOrNearest(scene, name);
    }
    if (!target) throw std::runtime_error("no active object or character class is named '" + name + "'");
    engine::Handle<PlayerController> player = &Player();
    // Big things (a house) stand on no walkable ground: walk to the nearest that is. A thing up
    // high (the owl on its perch) is looked for below it first, at the height of the player's
    // feet, or the nearest walkable ground in a straight line could be a dune's slope nearby.
    glm::vec3 goal = target->GetTransform().Position();
    if (auto* nav = scene.GetSystem<engine::Navigation>()) {
        const glm::vec3 below(goal.x, std::min(goal.y, PlayerController::Position().y - 1.f), goal.z);
        auto hit = nav->SamplePosition(below, 12.f);
        if (!hit.found) hit = nav->SamplePosition(goal, 12.f);
        if (hit.found) goal = hit.position;
    }
    std::vector<glm::vec3> route = Route(scene, PlayerController::Position(), goal);
    std::size_t corner = 0;
    auto& input = scene.GetInput();
    const double start = scene.Time().game.time;
    // Game time may stand still (a window holds it): then give up after as many frames.
    int frames = static_cast<int>(kGotoPatience * 60) + 60;
    auto fail = [&](const std::string& why) {
        input.SetStick({0, 0});
        throw std::runtime_error(why);
    };
    while (Flat(player->GetTransform().Position(), goal) > kArrivalDistance) {
        // A window that stops the game (a tutorial as a fight begins) stops the walk, as it
        // would stop a player: the script answers the window and goes on from there.
        if (TimeManager::IsPaused()) {
            input.SetStick({0, 0});
            return;
        }
        if (scene.Time().game.time - start > kGotoPatience || --frames < 0)
            fail("the player did not reach '" + name + "' within 60 game seconds");
        glm::vec3 here = player->GetTransform().Position();
        while (corner + 1 < route.size() && Flat(here, route[corner]) < 0.6f) ++corner;
        glm::vec3 toward = route[corner] - here;
        glm::vec2 stick(toward.x, -toward.z);  // the stick's up is the world's forward, -z
        input.SetStick(glm::length(stick) > 1e-4f ? glm::normalize(stick) : glm::vec2(0.f));
        ScriptFrames::Run(scene);
        if (!player) fail("the world was rebuilt while the player walked to '" + name + "'");
    }
    input.SetStick({0, 0});
    for (int i = 0; i < 10 && player && player->moving; ++i) ScriptFrames::Run(scene);
}

void CombatAutomation::Teleport(engine::Scene& scene, const std::string& arguments, float bounds) {
    std::istringstream words(arguments);
    std::string x, z, extra;
    words >> x >> z >> extra;
    if (z.empty() || !extra.empty()) throw std::runtime_error("teleport needs two numbers: X Z");
    glm::vec3 to(static_cast<float>(Number(x, "X")), 0.f, static_cast<float>(Number(z, "Z")));
    // Far out there is no ground to stand on, and float positions lose the precision physics needs.
    if (!(std::abs(to.x) <= bounds && std::abs(to.z) <= bounds))
        throw std::runtime_error("teleport: " + x + " " + z + " lies outside the world (X and Z within " +
                                 std::to_string(static_cast<int>(bounds)) + " of the middle)");
    PlayerController& player = Player();
    float halfHeight = player.capsuleCollider ? player.capsuleCollider->Height() / 2 : 1.f;
    to.y = halfHeight + 0.05f;
    player.PlaceAt(to);
}

}  // namespace quorrin
