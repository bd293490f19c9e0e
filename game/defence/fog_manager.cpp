#include "game/defence/fog_manager.h"

#include "engine/core/log.h"
#include "game/core/game_scene.h"
#include "game/events/events.h"

namespace quorrin {

bool FogManager::Exists() { return GameScene::HasCurrent() && GameScene::Current().FindComponent<FogManager>(); }

const char* FogManager::Mood() {
    const FogManager* fog = GameScene::HasCurrent() ? GameScene::Current().FindComponent<FogManager>() : nullptr;
    if (!fog || !fog->mat) return "normal";
    return fog->mat->GetColor(Property) == fog->dangerousColor && fog->dangerousColor != fog->defaultColor_ ? "danger"
                                                                                                             : "normal";
}

// Listening from the first moment, so a boss summoned in the very first frame still turns it.
void FogManager::Awake() {
    if (!rend) rend = GetObject().GetComponent<engine::MeshRenderer>();
    if (!rend) return;
    mat = &rend->GetMaterial();
    defaultColor_ = mat->GetColor(Property);
    spawn_ = Events::OnBossSpawn.Connect([this] { OnSpawn(); });
    end_ = Events::OnEnd.Connect([this] { OnEnd(); });
}

void FogManager::OnSpawn() {
    engine::Log::WriteDev("OnSpawn");
    if (mat) mat->SetColor(Property, dangerousColor);
}

void FogManager::OnEnd() {
    engine::Log::WriteDev("OnEnd");
    if (mat) mat->SetColor(Property, defaultColor_);
}

}  // namespace quorrin
