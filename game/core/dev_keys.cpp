#include "game/core/dev_keys.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"
#include "game/core/save_manager.h"
#include "game/core/scene_reload.h"

namespace quorrin {

namespace {
bool enabled = false;
}  // namespace

void DevKeys::Enable(bool on) { enabled = on; }

bool DevKeys::Enabled() { return enabled; }

void DevKeys::Update() {
    if (!enabled) return;
    auto& input = GetScene().GetInput();
    if (!input.CtrlHeld()) return;
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (ui && ui->TextInputFocused()) return;

    if (input.KeyDown(engine::Key::R)) {
        SceneReload::Request();
        return;
    }
    if (input.KeyDown(engine::Key::O)) ReloadSave();
    if (input.KeyDown(engine::Key::S)) SaveManager::SaveGlobal();
}

// The record in memory is replaced by the file's; nothing is pushed to the owners. A file that
// cannot be read is set aside as at launch, and play goes on with the record in memory.
void DevKeys::ReloadSave() {
    try {
        if (SaveManager::LoadGlobalKeepingDamaged()) engine::DevLog("Save reloaded");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("quorrin: the save could not be reloaded: ") + e.what());
    }
}

}  // namespace quorrin
