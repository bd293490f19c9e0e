#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The "..." bubble over a character that waits (a companion told to stay).
class WaitingUi : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    engine::Handle<engine::Widget> group;
    engine::Handle<engine::FadeGroup> canvasGroup;

    void Hide();
    void SetTarget(engine::Object* newTarget) { target = newTarget; }
    void SetWorldOffset(const glm::vec3& newWorldOffset) { worldOffset_ = newWorldOffset; }

    void Start() override;
    void LateUpdate() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    glm::vec3 worldOffset_{0, 2, 0};
    bool hiding_ = false;
};

class WaitingUiCreator : public SceneSingleton<WaitingUiCreator> {
public:
    std::string waitingPrefab = "WaitingUi";
    // Null when the bubble's template is missing.
    static WaitingUi* Create(engine::Object& target, const glm::vec3& worldOffset);
};

}  // namespace quorrin
