#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "game/ui/window_ui.h"

namespace quorrin {

// The small window opened from the score board: how many companions travel with the player and
// how many of the village's building types stand.
class ProgressBoardUi : public WindowUi {
public:
    engine::Handle<engine::Label> friendCount, buildingsCount;

    // Building kinds that stand, counted by kind: a save entry the village cannot show is no building.
    static int StandingKinds();

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void Refresh() override;

private:
    engine::Connection closeListener_;
};

}  // namespace quorrin
