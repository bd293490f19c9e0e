#include "game/economy/collect_command.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/handle.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "game/core/layers.h"
#include "game/core/script_frames.h"
#include "game/economy/pickup.h"
#include "game/ui/canvas_menu_ui.h"

namespace quorrin::economy {

namespace {

constexpr double kPatience = 60;  // game seconds
constexpr const char* kPlayerName = "Player";
// The detour around something the walkable ground's map does not know: a grid of this cell
// size, this far around, with room for a body of this radius.
constexpr float kCell = 0.5f;
constexpr float kDetourReach = 14;
constexpr float kBodyRadius = 0.55f;
constexpr int kReadingFrames = 40;  // a window pops in before it is closed

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// "Small Gold, Medium Gold" -> {"Small Gold", "Medium Gold"}.
std::vector<std::string> Kinds(const std::string& text) {
    std::vector<std::string> kinds;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        std::string kind = text.substr(begin, end - begin);
        kind.erase(0, kind.find_first_not_of(' '));
        kind.erase(kind.find_last_not_of(' ') + 1);
        if (!kind.empty()) kinds.push_back(kind);
        begin = end + 1;
    }
    return kinds;
}

Pickup* Nearest(engine::Scene& scene, const std::vector<std::string>& kinds, const glm::vec3& from) {
    Pickup* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Pickup* pickup : scene.FindComponents<Pickup>()) {
        if (std::find(kinds.begin(), kinds.end(), pickup->Kind()) == kinds.end() || pickup->IsCollected() ||
            pickup->GetObject().IsDestroying())
            continue;
        const float d = Flat(from, pickup->GetTransform().Position());
        if (d < best) best = d, nearest = pickup;
    }
    return nearest;
}

// The corners to walk through on the walkable ground; straight there without a mesh.
std::vector<glm::vec3> Route(engine::Scene& scene, const glm::vec3& from, const glm::vec3& to) {
    auto* nav = scene.GetSystem<engine::Navigation>();
    if (!nav || !nav->Mesh()) return {to};
    auto path = nav->Mesh()->FindPath(nav->SamplePosition(from, 4.f).position, nav->SamplePosition(to, 4.f).position);
    if (path.empty()) return {to};
    path.push_back(to);  // the last steps into the pickup itself
    return path;
}

// Room for the player's body at `at` (its middle), against anything solid but the ground.
bool Room(engine::PhysicsWorld& physics, const engine::Object& player, glm::vec3 at) {
    for (float height : {-0.6f, -0.1f, 0.45f})  // low, middle and high on the body
        for (const auto* volume :
             physics.OverlapSphere(at + glm::vec3(0, height, 0), kBodyRadius, ~engine::LayerBit(GroundLayer)))
            if (&volume->GetObject() != &player && volume->GetObject().Parent() != &player) return false;
    return true;
}

// A way round whatever blocks the straight line from `from` to `to`, found on a grid of the
// space around with the physics' own volumes (villagers, boards and buildings put up after the
// walkable map was made); empty when there is none.
std::vector<glm::vec3> Detour(engine::PhysicsWorld& physics, const engine::Object& player, glm::vec3 from, glm::vec3 to) {
    const int side = static_cast<int>(2 * kDetourReach / kCell) + 1;
    const glm::vec3 origin = from - glm::vec3(kDetourReach, 0, kDetourReach);
    auto cellOf = [&](glm::vec3 p) {
        return glm::ivec2(static_cast<int>(std::lround((p.x - origin.x) / kCell)),
                          static_cast<int>(std::lround((p.z - origin.z) / kCell)));
    };
    auto centre = [&](glm::ivec2 c) { return glm::vec3(origin.x + c.x * kCell, from.y, origin.z + c.y * kCell); };
    auto inside = [&](glm::ivec2 c) { return c.x >= 0 && c.y >= 0 && c.x < side && c.y < side; };
    const glm::ivec2 start = cellOf(from);
    glm::ivec2 goal = cellOf(to);
    goal = glm::clamp(goal, glm::ivec2(0), glm::ivec2(side - 1));
    std::vector<int> came(static_cast<std::size_t>(side * side), -1);
    std::vector<signed char> free(static_cast<std::size_t>(side * side), -1);  // -1: not looked at yet
    auto index = [&](glm::ivec2 c) { return static_cast<std::size_t>(c.y * side + c.x); };
    auto open = [&](glm::ivec2 c) {
        auto& f = free[index(c)];
        if (f < 0) f = Room(physics, player, centre(c)) ? 1 : 0;
        return f == 1;
    };
    std::queue<glm::ivec2> frontier;
    frontier.push(start);
    came[index(start)] = static_cast<int>(index(start));
    const glm::ivec2 steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!frontier.empty()) {
        const glm::ivec2 here = frontier.front();
        frontier.pop();
        if (here == goal) break;
        for (glm::ivec2 step : steps) {
            const glm::ivec2 next = here + step;
            if (!inside(next) || came[index(next)] >= 0 || !open(next)) continue;
            came[index(next)] = static_cast<int>(index(here));
            frontier.push(next);
        }
    }
    if (came[index(goal)] < 0) return {};
    std::vector<glm::vec3> way;
    for (std::size_t at = index(goal); at != index(start); at = static_cast<std::size_t>(came[at]))
        way.push_back(centre({static_cast<int>(at) % side, static_cast<int>(at) / side}));
    std::reverse(way.begin(), way.end());
    return way;
}

// A window the walk ran into (a found-item popup, a help box, a puzzle stone's board) holds the
// player: a gatherer reads it, closes it with Escape as a player would, and walks on. True while
// one is being answered.
bool AnswerWindow(engine::Input& input, int& shownFor) {
    if (!CanvasMenuUi::AnyOpen()) {
        if (shownFor > kReadingFrames) input.ReleaseKey(engine::Key::Escape);
        shownFor = 0;
        return false;
    }
    ++shownFor;
    if (shownFor == kReadingFrames) input.PressKey(engine::Key::Escape);
    if (shownFor == kReadingFrames + 1) {
        input.ReleaseKey(engine::Key::Escape);
        shownFor = 0;  // the next one, if any, is read afresh
    }
    return true;
}

}  // namespace

void Collect(engine::Scene& scene, const std::string& arguments) {
    const std::vector<std::string> kinds = Kinds(arguments);
    if (kinds.empty()) throw std::runtime_error("collect needs a pickup kind, such as Stone or Small Gold");
    const std::string& kind = arguments;
    engine::Handle<engine::Object> player = scene.FindObject(kPlayerName);
    if (!player) throw std::runtime_error("there is no player in the world");
    const double start = scene.Time().game.time;
    int frames = static_cast<int>(kPatience * 60) + 60;  // game time may stand still
    auto tooLong = [&] { return !player || scene.Time().game.time - start > kPatience || --frames < 0; };
    int reading = 0;

    // None about yet: an emptied spot grows something new at its next check.
    engine::Handle<Pickup> target = Nearest(scene, kinds, player->GetTransform().Position());
    auto& input = scene.GetInput();
    while (!target) {
        if (tooLong()) throw std::runtime_error("no " + kind + " lies in the world, and none grew within a minute");
        AnswerWindow(input, reading);
        ScriptFrames::Run(scene);
        if (player) target = Nearest(scene, kinds, player->GetTransform().Position());
    }

    const glm::vec3 goal = target->GetTransform().Position();
    std::vector<glm::vec3> route = Route(scene, player->GetTransform().Position(), goal);
    std::size_t corner = 0;
    auto* physics = scene.GetSystem<engine::PhysicsWorld>();
    // A player who gets no nearer the next corner for a second walks round what is in the way.
    float nearest = std::numeric_limits<float>::max();
    int still = 0;
    while (target && !target->IsCollected()) {
        if (tooLong()) {
            input.SetStick({0, 0});
            throw std::runtime_error("the player did not reach the " + kind + " within a minute");
        }
        if (AnswerWindow(input, reading)) {
            input.SetStick({0, 0});
            ScriptFrames::Run(scene);
            continue;
        }
        const glm::vec3 here = player->GetTransform().Position();
        // Close to a corner before turning: cutting it short walks into whatever it goes round.
        while (corner + 1 < route.size() && Flat(here, route[corner]) < 0.3f) {
            ++corner;
            nearest = std::numeric_limits<float>::max();
        }
        const float away = Flat(here, route[corner]);
        if (away < nearest - 0.2f) {
            nearest = away;
            still = 0;
        } else if (++still > 60 && physics) {
            still = 0;
            nearest = std::numeric_limits<float>::max();
            // Round to the first corner ahead with room to stand (this one may have none).
            std::size_t past = corner;
            while (past + 1 < route.size() && !Room(*physics, *player, {route[past].x, here.y, route[past].z})) ++past;
            auto way = Detour(*physics, *player, here, route[past]);
            if (!way.empty()) {
                route.erase(route.begin() + static_cast<std::ptrdiff_t>(corner), route.begin() + static_cast<std::ptrdiff_t>(past));
                route.insert(route.begin() + static_cast<std::ptrdiff_t>(corner), way.begin(), way.end());
            }
        }
        const glm::vec3 toward = route[corner] - here;
        const glm::vec2 stick(toward.x, -toward.z);  // the stick's up is the world's forward, -z
        input.SetStick(glm::length(stick) > 1e-4f ? glm::normalize(stick) : glm::vec2(0.f));
        ScriptFrames::Run(scene);
    }
    input.SetStick({0, 0});
    for (int i = 0; i < 10; ++i) ScriptFrames::Run(scene);
}

}  // namespace quorrin::economy
