#include "game/defence/fog_manager.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/scene.h"
#include "game/core/accessibility.h"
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
    ChangeTo(mood);
}

void FogManager::OnEnd() {
    if (remembered_) {
        ChangeTo(normal_);
    } else if (mat) {
        mat->SetColor(Property, defaultColor_);
    }
}

namespace {
// A boss's sudden darkening is a flash of the whole screen: softened it comes over two seconds,
// with flashes off over four.
float BlendSeconds() {
    switch (Accessibility::ScreenFlashes()) {
        case Accessibility::Level::Off: return 4.f;
        case Accessibility::Level::Half: return 2.f;
        default: return 0.f;
    }
}

WorldMood Mix(const WorldMood& a, const WorldMood& b, float t) {
    WorldMood m;
    m.fogColor = glm::mix(a.fogColor, b.fogColor, t);
    m.fogStart = glm::mix(a.fogStart, b.fogStart, t);
    m.fogEnd = glm::mix(a.fogEnd, b.fogEnd, t);
    m.lightColor = glm::mix(a.lightColor, b.lightColor, t);
    m.lightIntensity = glm::mix(a.lightIntensity, b.lightIntensity, t);
    m.ambientSky = glm::mix(a.ambientSky, b.ambientSky, t);
    m.ambientGround = glm::mix(a.ambientGround, b.ambientGround, t);
    m.skyColor = glm::mix(a.skyColor, b.skyColor, t);
    return m;
}
}  // namespace

void FogManager::ChangeTo(const WorldMood& mood) {
    blendSeconds_ = BlendSeconds();
    blending_ = blendSeconds_ > 0;
    if (!blending_) return Apply(mood);
    from_ = Current();
    to_ = mood;
    blended_ = 0;
}

// Real time: a popup that stops the game does not leave the world half turned.
void FogManager::Update() {
    if (!blending_) return;
    blended_ += static_cast<float>(GetScene().Time().real.deltaTime);
    const float t = std::min(1.f, blended_ / blendSeconds_);
    Apply(Mix(from_, to_, t));
    if (t >= 1.f) blending_ = false;
}

WorldMood FogManager::Current() const {
    WorldMood now = normal_;
    if (mat) now.fogColor = mat->GetColor(Property);
    if (const engine::RenderSettings* s = world.Get()) {
        now.fogStart = s->fogStart;
        now.fogEnd = s->fogEnd;
        now.lightColor = s->lightColor;
        now.lightIntensity = s->lightIntensity;
        now.ambientSky = s->ambientSky;
        now.ambientGround = s->ambientGround;
    }
    if (const engine::Camera* c = sky.Get()) now.skyColor = c->clearColor;
    return now;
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
