#pragma once
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/ui/widget.h"

namespace engine {

// A dark layer with a rectangular hole fitted to a target widget: everything is dimmed except
// the target. Presses in the hole reach whatever lies below; presses on the dark part are
// taken by the layer when `blocksOutside` is set.
class CutoutMask : public Widget {
public:
    explicit CutoutMask(std::string name = "CutoutMask");

    glm::vec4 color{0, 0, 0, 0.72f};
    float holePadding = 8;   // units around the target
    bool blocksOutside = true;

    void FitTo(Widget& target) { target_ = Handle<Widget>(target); }
    void ClearTarget() { target_.Reset(); }
    Widget* Target() const { return target_.Get(); }
    // The hole in this widget's rectangle space; none without a live target.
    bool Hole(const Placement& placement, glm::vec2& min, glm::vec2& max) const;

    bool Hit(glm::vec2 local, const Placement& placement) const override;
    void Draw(UiPainter& painter) const override;

private:
    Handle<Widget> target_;
};

}  // namespace engine
