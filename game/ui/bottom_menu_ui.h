#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The bar of four buttons at the bottom of the screen (inventory, job board, architect,
// settings). It slides away while a screen is open.
class BottomMenuUi : public SceneSingleton<BottomMenuUi> {
public:
    static constexpr float AnimTime = 0.5f;
    static constexpr float MoveDistance = 300;

    engine::Handle<engine::Widget> rect;
    engine::Handle<engine::Button> items, jobs, build, settings;

    static void Show();
    static void Hide(bool isInstant);
    static bool IsHidden() { return Instance().isHidden_; }

    void Start() override;

protected:
    // Hides at once behind the title and comes back when play shows the in-game interface.
    void SetUp() override;
    void TearDown() override;

private:
    void Slide(float by, float duration, engine::Ease ease);
    bool isHidden_ = false;
    std::vector<engine::Connection> listeners_;
    engine::Connection titleListener_, playListener_;
};

}  // namespace quorrin
