/*
 * Compares the window's focus each frame with the hold already applied, and stops or continues
 * time and sound only when the two differ.
 */
#include "game/core/attention_pause.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "game/core/time_manager.h"

namespace quorrin {

namespace {
bool enabled = true;
}  // namespace

// Switching this off during a hold releases it at the next Update, not at once.
void AttentionPause::Enable(bool on) { enabled = on; }

bool AttentionPause::Enabled() { return enabled; }

void AttentionPause::Update() { Hold(enabled && !GetScene().GetInput().WindowActive()); }

void AttentionPause::OnDestroy() {
    // The sound system outlives a reload; the new world decides again.
    if (holding_)
        if (auto* audio = GetScene().GetSystem<engine::AudioSystem>()) audio->SetPaused(false);
    holding_ = false;
}

void AttentionPause::Hold(bool hold) {
    // Without this test every frame would stop or continue time again, instead of one call for
    // each change.
    if (hold == holding_) return;
    holding_ = hold;
    if (hold) TimeManager::Stop(GetObject());
    else TimeManager::Continue(GetObject());
    if (auto* audio = GetScene().GetSystem<engine::AudioSystem>()) audio->SetPaused(hold);
}

}  // namespace quorrin
