/*
 * Supplies the main camera, glides the combat framing point, fades scenery that blocks the view
 * and passes shakes on to an impulse source. The fader takes its eye point from CameraReference
 * and its watched points from the player and CombatCamera's target, then tests each prop's
 * triangles against the lines between them. Each SeeThrough prop carries its own alpha and faded
 * materials from frame to frame, and Draw applies these to its renderers. Gliding and fading both
 * run in LateUpdate.
 */
#include "game/combat/cameras.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player_controller.h"
#include "game/core/see_through.h"

namespace quorrin {

engine::Camera* CameraReference::Main() {
    // Falls through to the current scene's main camera while no reference exists or its handle is
    // empty; callers must still expect null when there is no current scene or camera.
    if (Exists() && Instance().main_) return Instance().main_.Get();
    return GameScene::HasCurrent() ? engine::Camera::Main(GameScene::Current()) : nullptr;
}

void CameraReference::Start() { main_ = engine::Camera::Main(GetScene()); }

void CombatCamera::Set(engine::Object* target) { Instance().combatTarget_ = target; }

void CombatCamera::LateUpdate() {
    if (!lerpedTarget) return;
    engine::Object* toward = combatTarget_.Get();
    if (!toward) toward = &PlayerController::Instance().GetObject();
    if (!toward) return;
    engine::Transform& t = lerpedTarget->GetTransform();
    float dt = GetScene().Time().game.deltaTime;
    // Exponential easing makes the glide independent of frame rate and keeps it from overshooting.
    // With glide 4, a 0.1 s frame covers about 33% of the remaining distance, and two 0.05 s
    // frames cover the same.
    float k = 1.f - std::exp(-glide * dt);
    t.SetPosition(glm::mix(t.Position(), toward->GetTransform().Position(), k));
}

namespace {

void CollectRenderers(engine::Object& object, std::vector<engine::MeshRenderer*>& out) {
    for (auto* renderer : object.GetComponents<engine::MeshRenderer>()) out.push_back(renderer);
    for (auto* child : object.Children()) CollectRenderers(*child, out);
}
std::vector<engine::MeshRenderer*> Renderers(engine::Object& object) {
    std::vector<engine::MeshRenderer*> out;
    CollectRenderers(object, out);
    return out;
}

// Whether the segment from `from` to `to` (world) passes through the renderer's drawn triangles.
bool Covers(const engine::MeshRenderer& renderer, glm::vec3 from, glm::vec3 to) {
    if (!renderer.mesh || !renderer.visible || !renderer.IsActiveAndEnabled()) return false;
    // The segment is moved into mesh space once, so the vertices can be used as stored. Fractions
    // along the segment survive this transform, so 0 to 1 still means from eye to point.
    const glm::mat4 toLocal = glm::inverse(renderer.GetTransform().WorldMatrix());
    const glm::vec3 a = glm::vec3(toLocal * glm::vec4(from, 1.f)), b = glm::vec3(toLocal * glm::vec4(to, 1.f));
    const glm::vec3 d = b - a;
    // Outside the mesh's sphere: no triangle can be crossed.
    const glm::vec4 sphere = renderer.mesh->BoundingSphere();
    const glm::vec3 c(sphere);
    // Finds the point of the segment nearest the sphere's centre, clamped to its ends; the tiny
    // floor avoids dividing by zero when both ends coincide.
    const float t = std::clamp(glm::dot(c - a, d) / std::max(glm::dot(d, d), 1e-9f), 0.f, 1.f);
    if (glm::distance(a + d * t, c) > sphere.w) return false;
    const auto& v = renderer.mesh->vertices;
    // Each three consecutive vertices form one triangle. The loop is the Möller–Trumbore test: u
    // and w locate the crossing within the triangle, and a det near zero means the segment runs
    // parallel to it. The sign of det is not checked, so both faces count.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec3 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
        const glm::vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const glm::vec3 s = a - v[i].position;
        const float u = glm::dot(s, p) / det;
        if (u < 0.f || u > 1.f) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float w = glm::dot(d, q) / det;
        if (w < 0.f || u + w > 1.f) continue;
        const float along = glm::dot(e2, q) / det;
        if (along > 0.f && along < 1.f) return true;
    }
    return false;
}

// Fading uses an override with a private copy of each material, so other objects sharing the
// original keep their look. The copies are made at the first draw that is not solid and reused
// afterwards. Once solid again, the override is cleared only if it is still this prop's copy.
void Draw(SeeThrough& prop) {
    const bool solid = prop.alpha >= 0.999f;
    if (prop.faded.empty() && !solid)
        for (auto* renderer : Renderers(prop.GetObject())) {
            const engine::Material* look = renderer->SharedMaterial().get();
            auto material = std::make_shared<engine::Material>(look ? *look : engine::Material());
            material->blend = engine::BlendMode::Alpha;
            prop.faded.push_back({renderer, std::move(material)});
        }
    for (auto& faded : prop.faded) {
        engine::MeshRenderer* renderer = faded.renderer.Get();
        if (!renderer) continue;
        if (solid) {
            if (renderer->OverrideMaterial() == faded.material) renderer->ClearOverrideMaterial();
            continue;
        }
        const engine::Material* look = renderer->SharedMaterial().get();
        // Starts from the shared colour each time, not from the faded one, so alpha does not
        // compound over frames.
        faded.material->color = (look ? look->color : glm::vec4(1.f)) * glm::vec4(1.f, 1.f, 1.f, prop.alpha);
        if (renderer->OverrideMaterial() != faded.material) renderer->SetOverrideMaterial(faded.material);
    }
}

}  // namespace

void SeeThroughFader::LateUpdate() {
    engine::Camera* camera = CameraReference::Main();
    if (!camera) return;
    const glm::vec3 eye = camera->GetTransform().Position();
    std::vector<glm::vec3> watched;
    watched.push_back(PlayerController::Position());
    if (engine::Object* target = CombatCamera::Instance().combatTarget_.Get())
        watched.push_back(target->GetTransform().Position() + glm::vec3(0.f, 1.f, 0.f));
    // The alpha range of 0.7 is crossed in 0.2 s, or 3.5 per second: a 0.02 s frame moves 0.07,
    // ten frames in all. It uses the real clock, unlike the combat glide, which follows game time.
    const float step = GetScene().Time().real.deltaTime / kFadeSeconds * (1.f - kSeeThroughAlpha);
    for (SeeThrough* prop : GetScene().FindComponents<SeeThrough>()) {
        bool covers = false;
        for (auto* renderer : Renderers(prop->GetObject()))
            for (const glm::vec3& point : watched) covers = covers || Covers(*renderer, eye, point);
        const float goal = covers ? kSeeThroughAlpha : 1.f;
        const float before = prop->alpha;
        prop->alpha = before < goal ? std::min(goal, before + step) : std::max(goal, before - step);
        // A faded prop is redrawn even when its alpha holds still, which picks up changes to the
        // shared colour. The last step up to 1 changes alpha, so Draw still runs then and removes
        // the override.
        if (prop->alpha != before || (!prop->faded.empty() && prop->alpha < 1.f)) Draw(*prop);
    }
}

void CameraImpulse::Shake(float impulseForce) {
    if (auto* source = Instance().impulseSource.Get()) source->GenerateImpulse(impulseForce);
}

}  // namespace quorrin
