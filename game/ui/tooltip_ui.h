#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "game/ui/ui_element.h"

namespace quorrin {

// The long-press bubble: lives as long as the press that opened it, and stays on screen.
class TooltipUi : public engine::Component {
public:
    engine::Handle<engine::Widget> root;
    engine::Handle<engine::Label> info;
    engine::Handle<engine::Widget> box;
    engine::Handle<engine::Widget> tip;

    // `pos`: where the arrow points, in interface units.
    void Set(const std::string& displayText, const glm::vec3& pos);

    void Start() override;
    void Update() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    void FitBox();
    bool closing_ = false;
};

}  // namespace quorrin
