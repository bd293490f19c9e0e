#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/icon_atlas.h"
#include "engine/ui/widget.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture (an icon by name, or any sprite) or a solid colour, optionally with rounded
// corners, kept to its aspect ratio, or partly filled (bars, radial timers).
class Image : public Widget {
public:
    explicit Image(std::string name = "Image");

    glm::vec4 color{1, 1, 1, 1};
    std::string spriteName;   // looked up in the icon atlas when `sprite` is empty
    UiSprite sprite;
    bool preserveAspect = false;
    float cornerRadius = 0;   // interface units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;     // 0..1
    // Horizontal: fills from the left (false: from the right). Vertical: from the bottom.
    // Radial: clockwise from the top.
    bool fillFromStart = true;

    void SetSprite(std::string name) {
        spriteName = std::move(name);
        sprite = {};
    }
    // The picture drawn: `sprite`, else the named icon, else none (solid colour).
    UiSprite ResolvedSprite(const UiContext& context) const;
    void Draw(UiPainter& painter) const override;

protected:
    // Buttons tint their image by state.
    virtual glm::vec4 Tint() const { return {1, 1, 1, 1}; }

private:
    void DrawRadial(UiPainter& painter, glm::vec2 min, glm::vec2 max, const UiSprite& s, glm::vec4 c) const;
};

}  // namespace engine
