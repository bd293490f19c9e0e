#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace quorrin {

class QuestData;

// Where in the world the next step of a quest stands, seen from a point: the nearest living
// enemy of the kind a kill quest asks for, the nearest pickup of an item quest's item, the plot
// of a building quest's first missing building, the arena stone of a boss quest. Nothing for a
// quest that is already fulfilled or whose target is nowhere in the world right now.
class QuestWaypoints {
public:
    static std::optional<glm::vec3> Nearest(engine::Scene& scene, const QuestData& quest, const glm::vec3& from);
};

}  // namespace quorrin
