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
    // The world's own look is taken as it stands when the first boss comes, so whatever set the
    // light and sky after start-up is what comes back.
    if (!remembered_ && mat) {
        if (const engine::RenderSettings* s = world.Get()) {
            normal_.fogStart = s->fogStart;
            normal_.fogEnd = s->fogEnd;
            normal_.lightColor = s->lightColor;
            normal_.lightIntensity = s->lightIntensity;
            normal_.ambientSky = s->ambientSky;
            normal_.ambientGround = s->ambientGround;
        }
        if (const engine::Camera* c = sky.Get()) normal_.skyColor = c->clearColor;
        normal_.fogColor = defaultColor_;
        remembered_ = true;
    }
    WorldMood mood = danger;
    mood.fogColor = dangerousColor;
    Apply(mood);
}

void FogManager::OnEnd() {
    engine::Log::WriteDev("OnEnd");
    if (remembered_) {
        Apply(normal_);
    } else if (mat) {
        mat->SetColor(Property, defaultColor_);
    }
}

void FogManager::Apply(const WorldMood& mood) {
    if (mat) mat->SetColor(Property, mood.fogColor);
    if (engine::RenderSettings* s = world.Get()) {
        s->fogStart = mood.fogStart;
        s->fogEnd = mood.fogEnd;
        s->lightColor = mood.lightColor;
        s->lightIntensity = mood.lightIntensity;
        s->ambientSky = mood.ambientSky;
        s->ambientGround = mood.ambientGround;
    }
    if (engine::Camera* c = sky.Get()) c->clearColor = mood.skyColor;
}

}  // namespace quorrin
