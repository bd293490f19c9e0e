#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The draggable stick in the lower left corner; WASD and the arrow keys steer as well. It is
// away while the title screen is up.
class OnScreenStick : public SceneSingleton<OnScreenStick> {
public:
    engine::Handle<engine::Joystick> stick;

    static engine::Object& Build(engine::Scene& scene);
    static void Show(bool visible);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    engine::Connection titleListener_, playListener_;
};

}  // namespace quorrin
