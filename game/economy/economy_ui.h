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

    bool IsHidden() const { return _isHidden; }
    bool IsSliding() const { return _inAnimation; }
    bool IsSpinning() const { return _spinning; }
    std::int64_t ShownValue() const { return _goldValue; }

    void Start() override;

    // The counter in the scene's interface, registered as the place the balance shows.
    static engine::Object& Build(engine::Scene& scene);

protected:
    void SetUp() override;

private:
    engine::Routine Bounce();
    engine::Routine AnimateGoldAmount(std::uint32_t newAmount);
    void Slide(float by, float duration, engine::Ease ease);

    bool _spinning = false;
    std::int64_t _goldValue = 0;
    bool _inAnimation = false;
    bool _isHidden = false;
    engine::TweenHandle _pulse;
    engine::Connection _goldListener, _titleListener, _playListener;
};

}  // namespace quorrin
