#pragma once
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/core/tappable.h"

namespace engine {
class Label;
}

namespace quorrin {

// A wooden board in the village showing how many companions live in the world.
class ScoreBoard : public Tappable {
public:
    engine::Handle<engine::Label> scoreText;

    static void Refresh();
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Clicked() override;

private:
    void Show();
    engine::Connection onStart_, onRosterChange_;
};

}  // namespace quorrin
