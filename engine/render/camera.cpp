/*
 * Converts between world space and window pixels using the object's pose, the field of view and
 * the viewport size. Projection to the screen goes through the view and projection matrices, while
 * the way back builds a ray from the same angles and walks along it to the wanted depth.
 */
#include "engine/render/camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

float Camera::Aspect() const { return viewportSize.y > 0.f ? viewportSize.x / viewportSize.y : 1.f; }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The object's scale is left out, so it cannot distort view depths.
    glm::mat4 world = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = ProjectionMatrix() * view;
    float w = clip.w != 0.f ? clip.w : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    // The centre, ndc (0, 0), maps to (640, 360) at 1280 x 720; y is flipped. Depth is negative
    // behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (0.5f - ndc.y * 0.5f) * viewportSize.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray direction is not the view axis off-centre; scale so the view depth matches.
    glm::vec3 forward = GetTransform().Forward();
    // If the ray advances 0.8 along the axis per unit, depth 8 needs a length of 10.
    float along = glm::dot(ray.direction, forward);
    return ray.origin + ray.direction * (screen.z / (along != 0.f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec2 ndc(screen.x / viewportSize.x * 2.f - 1.f, 1.f - screen.y / viewportSize.y * 2.f);
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At one unit ahead, the view's half height is tanHalf.
    glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, -1.f);
    const Transform& t = GetTransform();
    Ray ray;
    ray.origin = t.Position();
    ray.direction = glm::normalize(t.Rotation() * local);
    return ray;
}

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.FindComponents<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->isMain) return c;
        // Remembered as the fallback while the search for a marked camera goes on; null if none is
        // enabled.
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
