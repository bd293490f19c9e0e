#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The gold counter at the top-right edge during play: it counts to each new balance, wobbles
// and pulses its coin, and slides off the edge while the title screen is up.
class EconomyUi : public SceneSingleton<EconomyUi> {
public:
    static constexpr float AnimTime = 0.5f;
    static constexpr float MoveDistance = 250;

    engine::Handle<engine::Label> goldAmount;
    engine::Handle<engine::Widget> goldIcon;
    engine::Handle<engine::Widget> uiGroup;

    // Every change of the balance comes here.
    void UpdateGold(std::uint32_t newAmount);
    static void Show();
    static void Hide(bool isInstant);

    bool IsHidden() const { return isHidden_; }
    bool IsSliding() const { return inAnimation_; }
    bool IsSpinning() const { return spinning_; }
    std::int64_t ShownValue() const { return goldValue_; }

    void Start() override;

    // The counter in the scene's interface, registered as the place the balance shows.
    static engine::Object& Build(engine::Scene& scene);

protected:
    void SetUp() override;

private:
    engine::Routine Bounce();
    engine::Routine AnimateGoldAmount(std::uint32_t newAmount);
    void Slide(float by, float duration, engine::Ease ease);

    bool spinning_ = false;
    std::int64_t goldValue_ = 0;
    bool inAnimation_ = false;
    bool isHidden_ = false;
    engine::TweenHandle pulse_;
    engine::Connection goldListener_, titleListener_, playListener_;
};

}  // namespace quorrin
