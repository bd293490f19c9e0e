#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class QuestManagerSettings;

// The round quest button at the right edge of the screen: opens the quest screen, and every
// few seconds of play pulses while a quest can be collected.
class QuestButtonUi : public SceneSingleton<QuestButtonUi> {
public:
    static constexpr float AnimTime = 0.5f;
    static constexpr float MoveDistance = 250;

    engine::Handle<engine::Widget> uiGroup;
    engine::Handle<engine::Button> button;
    const QuestManagerSettings* settings = nullptr;

    static void Show();
    static void Hide(bool isInstant);
    static bool IsHidden() { return Instance().isHidden_; }
    void RefreshAllActive();
    void Flash();
    static void Finish();

    void Start() override;

protected:
    void SetUp() override;
    void TearDown() override;

private:
    void Slide(float by, float duration, engine::Ease ease);
    bool inAnimation_ = false;
    bool isHidden_ = false;
    engine::Connection clickListener_, titleListener_, playListener_;
};

}  // namespace quorrin
