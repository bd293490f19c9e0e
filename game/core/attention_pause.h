#pragma once
#include "engine/core/component.h"

namespace quorrin {

// The game waits while its window lacks the player's attention (focus went elsewhere, or the
// window was minimised): game time stops through the same time stop the windows hold, every
// sound holds where it is, and both go on when the player comes back. Scripts run with it off,
// so a windowed script keeps playing while its author looks elsewhere.
class AttentionPause : public engine::Component {
public:
    static void Enable(bool enabled);
    static bool Enabled();

    bool Holding() const { return holding_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Hold(bool hold);
    bool holding_ = false;
};

}  // namespace quorrin
