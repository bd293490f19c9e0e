/*
 * Answers position questions about the circle from x and z alone. Away and OnEdge both take their
 * direction from Outward, and the zone is read through Instance(), which throws InvalidOperation
 * when the scene has none.
 */
#include "game/core/keep_out_zone.h"

#include <cmath>

namespace quorrin {

namespace {
// Across the ground from the centre; straight along +x from the very centre itself.
glm::vec3 Outward(const glm::vec3& point) {
    const glm::vec3 c = KeepOutZone::Instance().center;
    const float dx = point.x - c.x, dz = point.z - c.z;
    const float length = std::hypot(dx, dz);
    // At the very centre 0 / 0 would give NaN and spoil the resulting position.
    if (length < 1e-4f) return {1, 0, 0};
    return {dx / length, 0, dz / length};
}
}  // namespace

float KeepOutZone::DistanceFromCenter(const glm::vec3& point) {
    const glm::vec3 c = Instance().center;
    return std::hypot(point.x - c.x, point.z - c.z);
}

bool KeepOutZone::Inside(const glm::vec3& point, float margin) {
    return DistanceFromCenter(point) < Instance().radius + margin;
}

glm::vec3 KeepOutZone::Away(const glm::vec3& point, float distance) { return point + Outward(point) * distance; }

glm::vec3 KeepOutZone::OnEdge(const glm::vec3& point, float margin) {
    const glm::vec3 c = Instance().center;
    const glm::vec3 edge = c + Outward(point) * (Instance().radius + margin);
    // With centre (0, 0, 0), radius 10 and margin 2, the point (3, 5, 4) has direction (0.6, 0,
    // 0.8) and lands on (7.2, 5, 9.6), keeping its own height.
    return {edge.x, point.y, edge.z};
}

}  // namespace quorrin
