#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ray.h"

namespace engine {

// A perspective camera looking down its object's -z.
// Screen coordinates are window pixels with the origin at the top left and y pointing down,
// the same space as the pointer and the interface; z of a screen point is the distance in
// front of the camera along its view axis.
class Camera : public Component {
public:
    float fieldOfView = 50.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.f;
    glm::vec4 clearColor{0.55f, 0.75f, 0.92f, 1.f};
    bool isMain = true;

    // Window size in pixels; the window sets it every frame, tests set it by hand.
    glm::vec2 viewportSize{1280.f, 720.f};
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The main camera: the first active camera marked main, else the first active camera.
    static Camera* Main(const Scene& scene);
};

}  // namespace engine
