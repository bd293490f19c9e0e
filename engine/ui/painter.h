#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/draw_list.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/widget.h"

namespace engine {

// Turns shapes in a widget's rectangle space into window-pixel quads of the draw list, with the
// widget's transform, the accumulated alpha and the current clip.
class UiPainter {
public:
    UiPainter(UiDrawList& list, const UiContext& context, float canvasHeight)
        : list_(list), context_(context), canvasHeight_(canvasHeight) {}

    const UiContext& Context() const { return context_; }
    const Placement& Current() const { return placement_; }
    float Alpha() const { return alpha_; }

    // Rectangle in local units; a radius in local units.
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, float cornerRadius = 0);
    void Sprite(glm::vec2 min, glm::vec2 max, const UiSprite& sprite, glm::vec4 color,
                glm::vec2 uvMin, glm::vec2 uvMax, float cornerRadius = 0);
    // A free quad or triangle (repeat the last corner) in local units; corners top-left,
    // top-right, bottom-right, bottom-left, each with its own texture coordinate.
    void Polygon(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const UiImage* image, glm::vec4 color);

    glm::vec2 ToWindow(glm::vec2 local) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const;

    // Traversal state, set by the UiSystem.
    void Enter(const Placement& placement, float alpha, const std::optional<glm::vec4>& clip) {
        placement_ = placement;
        alpha_ = alpha;
        clip_ = clip;
    }

private:
    UiQuad& Push(glm::vec4 color);
    UiDrawList& list_;
    const UiContext& context_;
    float canvasHeight_;
    Placement placement_;
    float alpha_ = 1;
    std::optional<glm::vec4> clip_;
};

}  // namespace engine
