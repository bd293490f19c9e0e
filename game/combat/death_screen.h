#pragma once
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

// The black screen of a death: it covers the respawn, shows a skull and says what it cost.
class DeathScreen : public SceneSingleton<DeathScreen> {
public:
    engine::Handle<engine::FadeGroup> cover;
    engine::Handle<engine::Widget> skullRect;
    engine::Handle<engine::Label> goldText;

    static void ShowBlack(std::uint32_t goldLost, float duration);
    static std::string LostText(std::uint32_t goldLost);

    // Its own canvas over every screen.
    static engine::Object& Build(engine::Scene& scene);

private:
    engine::Routine ShowBlackRoutine(float duration);
};

// The on-screen button that makes the current combat target the chosen one. It shows while
// the player fights and shrinks away when the fight ends.
class AttackButton : public SceneSingleton<AttackButton> {
public:
    // What it does, on the button and over it: the fight stays on the monster fought now.
    static constexpr const char* kCaption = "Lock On";
    static constexpr const char* kHint = "Keep to this target";

    engine::Handle<engine::Widget> group;

    static void Attack();
    static void Hide();
    static void Show();

    static engine::Object& Build(engine::Scene& scene);
};

}  // namespace quorrin
