#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace quorrin {

// A burst of little stars flung out of a widget, falling and fading on the real clock (the
// shop stops game time). The stars are widgets beside the one they burst from.
class UiSparkBurst : public engine::Component {
public:
    int count = 14;
    float lifetime = 0.9f;
    float speed = 260;     // interface units per second, at the start
    float gravity = 420;
    float size = 26;
    std::string icon = "star";
    std::vector<glm::vec4> colours;

    // Plays around `origin` (a widget with a parent).
    void Play(engine::Widget& origin);
    int Live() const { return static_cast<int>(sparks_.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Spark {
        engine::Handle<engine::Image> image;
        glm::vec2 position, velocity;
        float age = 0, spin = 0;
    };
    std::vector<Spark> sparks_;
};

}  // namespace quorrin
