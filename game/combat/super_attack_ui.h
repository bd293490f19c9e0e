#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace quorrin {

// The super attack's round button: its ring fills with the charge and flashes as it grows;
// when full it glows, sparkles and can be pressed (or Space pressed) to cast. The panel shows
// only during a fight, but keeps its readiness while hidden.
class SuperAttackUi : public engine::Component {
public:
    static constexpr float kFadeTime = 0.3f;

    engine::Handle<engine::Image> fill;
    engine::Handle<engine::FadeGroup> group;
    engine::Handle<engine::FadeGroup> overlay;
    engine::Handle<engine::Button> cast;
    engine::Handle<engine::Object> readyGroup;
    engine::Handle<engine::Object> readyParticles;

    static void Show();
    static void Hide();
    void RefreshUi();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The panel with its ready glow and sparkles, in the corner above the stick's opposite side.
    static engine::Object& Build(engine::Scene& scene);

private:
    static void FadeTo(float alpha);
    engine::Connection onCharge_, onCast_, onClick_;
};

}  // namespace quorrin
