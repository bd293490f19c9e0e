#include "game/economy/collect_command.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/handle.h"
#include "engine/nav/navigation.h"
#include "game/core/script_frames.h"
#include "game/economy/pickup.h"

namespace quorrin::economy {

namespace {

constexpr double kPatience = 60;  // game seconds
constexpr const char* kPlayerName = "Player";

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

Pickup* Nearest(engine::Scene& scene, const std::string& kind, const glm::vec3& from) {
    Pickup* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Pickup* pickup : scene.FindComponents<Pickup>()) {
        if (pickup->Kind() != kind || pickup->IsCollected() || pickup->GetObject().IsDestroying()) continue;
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

}  // namespace

void Collect(engine::Scene& scene, const std::string& kind) {
    if (kind.empty()) throw std::runtime_error("collect needs a pickup kind, such as Stone or Small Gold");
    engine::Handle<engine::Object> player = scene.FindObject(kPlayerName);
    if (!player) throw std::runtime_error("there is no player in the world");
    engine::Handle<Pickup> target = Nearest(scene, kind, player->GetTransform().Position());
    if (!target) throw std::runtime_error("no " + kind + " lies in the world");
    const glm::vec3 goal = target->GetTransform().Position();
    const std::vector<glm::vec3> route = Route(scene, player->GetTransform().Position(), goal);
    std::size_t corner = 0;
    auto& input = scene.GetInput();
    const double start = scene.Time().game.time;
    int frames = static_cast<int>(kPatience * 60) + 60;  // game time may stand still
    while (target && !target->IsCollected()) {
        if (!player || scene.Time().game.time - start > kPatience || --frames < 0) {
            input.SetStick({0, 0});
            throw std::runtime_error("the player did not reach the " + kind + " within a minute");
        }
        const glm::vec3 here = player->GetTransform().Position();
        while (corner + 1 < route.size() && Flat(here, route[corner]) < 0.6f) ++corner;
        const glm::vec3 toward = route[corner] - here;
        const glm::vec2 stick(toward.x, -toward.z);  // the stick's up is the world's forward, -z
        input.SetStick(glm::length(stick) > 1e-4f ? glm::normalize(stick) : glm::vec2(0.f));
        ScriptFrames::Run(scene);
    }
    input.SetStick({0, 0});
    for (int i = 0; i < 10; ++i) ScriptFrames::Run(scene);
}

}  // namespace quorrin::economy
