/*
 * Picks which virtual camera drives the real one and moves it there, blending between poses and
 * adding shake. Each late update the brain takes the live virtual camera of highest priority, asks
 * it for a pose framed around its targets, mixes that with the pose held when the change began,
 * and writes the result to its own transform. Impulses sit in a scene system on game time; their
 * shake is added only as the pose is written, so the stored pose stays free of it and shake does
 * not build up from frame to frame.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"

namespace engine {

namespace {
// Counts activations across all virtual cameras, so that of two with equal priority the one
// enabled last wins; enabling a camera again moves it ahead of its equals.
std::uint64_t activationCounter = 0;

// Looking almost straight up or down, within about 2.6 degrees, the usual up vector is nearly
// parallel to the view and gives no stable roll, so -z takes its place. Points that nearly
// coincide have no direction and yield the fallback.
glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    glm::vec3 dir = to - from;
    if (glm::dot(dir, dir) < 1e-10f) return fallback;
    dir = glm::normalize(dir);
    glm::vec3 up(0.f, 1.f, 0.f);
    if (std::abs(glm::dot(dir, up)) > 0.999f) up = glm::vec3(0.f, 0.f, -1.f);
    return glm::quatLookAtRH(dir, up);
}

float Ease(CameraBlendCurve curve, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (curve) {
        case CameraBlendCurve::Cut: return 1.f;
        case CameraBlendCurve::Linear: return t;
        // Starts and ends with zero speed: a quarter of the way through gives 0.0625 * 2.5, about
        // 0.16.
        case CameraBlendCurve::EaseInOut: return t * t * (3.f - 2.f * t);
    }
    return t;
}

// Two sines whose weights add up to 1, so the result stays within -1..1. It depends only on its
// arguments: seed and axis shift the phases, which keeps impulses and axes from moving in step.
float Noise(double time, float frequency, unsigned seed, int axis) {
    float phase1 = static_cast<float>((seed * 2654435761u + axis * 40503u) % 6283u) * 0.001f;
    float phase2 = static_cast<float>((seed * 97u + axis * 7919u) % 6283u) * 0.001f;
    float w = glm::two_pi<float>() * frequency;
    float t = static_cast<float>(time);
    return 0.6f * std::sin(w * t + phase1) + 0.4f * std::sin(w * 1.73f * t + phase2);
}
}  // namespace

// ---- target group ----

void CameraTargetGroup::AddMember(Object& target, float weight, float radius) {
    members.push_back({Handle<Object>(target), weight, radius});
}

void CameraTargetGroup::RemoveMember(const Object& target) {
    std::erase_if(members, [&](const Member& m) { return m.target.Get() == &target; });
}

bool CameraTargetGroup::IsEmpty() const {
    return std::none_of(members.begin(), members.end(), [](const Member& m) { return m.target && m.weight > 0.f; });
}

// Weighted mean: a member at x = 0 with weight 1 and one at x = 4 with weight 3 give x = 3. With
// nothing to weigh, it is the group's own position, which avoids a division by zero.
glm::vec3 CameraTargetGroup::Center() const {
    glm::vec3 sum(0.f);
    float weights = 0.f;
    for (const auto& m : members)
        if (Object* o = m.target.Get(); o && m.weight > 0.f) {
            sum += o->GetTransform().Position() * m.weight;
            weights += m.weight;
        }
    return weights > 0.f ? sum / weights : GetTransform().Position();
}

// Weight only decides whether a member counts here; it does not scale its distance or radius.
float CameraTargetGroup::Radius() const {
    glm::vec3 c = Center();
    float r = 0.f;
    for (const auto& m : members)
        if (Object* o = m.target.Get(); o && m.weight > 0.f)
            r = std::max(r, glm::length(o->GetTransform().Position() - c) + m.radius);
    return r;
}

// ---- virtual camera ----

void VirtualCamera::OnEnable() { activation_ = ++activationCounter; }

// Also moves the virtual camera's own transform, so the next call starts from this result.
CameraPose VirtualCamera::Evaluate() {
    Transform& t = GetTransform();
    CameraPose pose{t.Position(), t.Rotation(), fieldOfView};
    const float halfFov = glm::radians(std::clamp(fieldOfView, 1.f, 179.f)) * 0.5f;
    // The upper limit keeps some screen uncovered, so the fitted angle below stays above zero and
    // its sine can be divided by.
    const float covered = std::clamp(coveredBottom, 0.f, 0.9f);
    bool looking = false;
    CameraTargetGroup* g = group.Get();
    if (g && !g->IsEmpty()) {
        glm::vec3 center = g->Center();
        // The group fits the uncovered part of the screen, (1 - covered) of its height.
        const float fitHalfFov = std::atan((1.f - covered) * std::tan(halfFov));
        // A sphere of radius r just fits a cone of half-angle a at distance r / sin(a). With a 60
        // degree field of view, radius 2 and padding 1 that is 4 units, or about 7.2 with the
        // lower half covered.
        float distance = std::max(minGroupDistance, g->Radius() * groupPadding / std::sin(fitHalfFov));
        glm::vec3 back = glm::dot(followOffset, followOffset) > 1e-8f ? glm::normalize(followOffset) : glm::vec3(0, 0, 1);
        // The offset gives the direction, and its length is a further lower limit on the distance.
        pose.position = center + back * std::max(distance, glm::length(followOffset));
        pose.rotation = LookRotation(pose.position, center, pose.rotation);
        looking = true;
    } else {
        if (Object* f = follow.Get()) pose.position = f->GetTransform().Position() + followOffset;
        if (Object* l = lookAt.Get()) {
            pose.rotation = LookRotation(pose.position, l->GetTransform().Position(), pose.rotation);
            looking = true;
        }
    }
    // Tilted down so the target stands in the middle of the uncovered part, a fraction
    // `covered` of the half-height above the screen's centre.
    if (looking && covered > 0.f)
        pose.rotation = pose.rotation * glm::angleAxis(-std::atan(covered * std::tan(halfFov)), glm::vec3(1, 0, 0));
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    return pose;
}

// ---- impulses ----

float CameraImpulses::Envelope(const CameraImpulse& impulse, double time) {
    double age = time - impulse.startTime;
    if (age < 0 || impulse.duration <= 0.f || age >= impulse.duration) return 0.f;
    float k = 1.f - static_cast<float>(age / impulse.duration);
    return k * k;
}

void CameraImpulses::Displacement(double time, glm::vec3& position, glm::vec3& angles) const {
    position = glm::vec3(0.f);
    angles = glm::vec3(0.f);
    for (const auto& impulse : impulses_) {
        float amount = impulse.strength * Envelope(impulse, time);
        if (amount <= 0.f) continue;
        // Noise runs on the impulse's age, so its motion does not depend on when in the game it
        // started.
        double age = time - impulse.startTime;
        glm::vec3 n(Noise(age, frequency, impulse.seed, 0), Noise(age, frequency, impulse.seed, 1),
                    Noise(age, frequency, impulse.seed, 2));
        position += n * amount * positionPerStrength;
        angles += glm::vec3(Noise(age, frequency, impulse.seed, 3), Noise(age, frequency, impulse.seed, 4),
                            Noise(age, frequency, impulse.seed, 5) * 0.5f) * amount * anglePerStrength;
    }
}

void CameraImpulses::EndFrame(Scene& scene) {
    double now = scene.Time().game.time;
    std::erase_if(impulses_, [now](const CameraImpulse& i) { return now - i.startTime >= i.duration; });
}

CameraImpulses& CameraImpulses::Of(Scene& scene) {
    if (auto* existing = scene.GetSystem<CameraImpulses>()) return *existing;
    return scene.AddSystem<CameraImpulses>();
}

// Gain is baked into the strength here, so changing it later leaves running impulses as they are.
// Each one takes a fresh seed.
void CameraImpulseSource::GenerateImpulse(float strength) {
    CameraImpulses& impulses = CameraImpulses::Of(GetScene());
    strength *= impulses.gain;
    if (strength <= 0.f) return;  // a still camera was asked for
    impulses.Emit({strength, GetScene().Time().game.time, duration, impulses.nextSeed_++});
}

// ---- brain ----

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.f) return 1.f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f);
}

void CameraBrain::Start() { UpdateCamera(0.f); }

void CameraBrain::LateUpdate() {
    const Clocks& clocks = GetScene().Time();
    UpdateCamera(ignoreTimeScale ? clocks.real.deltaTime : clocks.game.deltaTime);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : GetScene().FindComponents<VirtualCamera>()) {
        if (!v->IsLive()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    return best;
}

// A blend under way jumps to its target at the next update, and the flag waits for the next change
// of live camera.
void CameraBrain::CutNextChange() {
    cutNext_ = true;
    blending_ = false;
}

void CameraBrain::UpdateCamera(float dt) {
    if (!hasPose_) {
        const Transform& t = GetTransform();
        pose_ = {t.Position(), t.Rotation(), GetObject().GetComponent<Camera>() ? GetObject().GetComponent<Camera>()->fieldOfView : 50.f};
        hasPose_ = true;
    }
    VirtualCamera* next = ChooseLive();
    if (next && next != live_.Get()) {
        // The very first camera is shown at once, not flown to from wherever the brain stood.
        float time = everLive_ && !cutNext_ ? defaultBlendTime : 0.f;
        cutNext_ = false;
        everLive_ = true;
        // Starting from the pose shown now, even one in mid-blend, keeps an interrupted blend from
        // jumping.
        blendFrom_ = pose_;
        blendElapsed_ = 0.f;
        blendDuration_ = blendCurve == CameraBlendCurve::Cut ? 0.f : std::max(0.f, time);
        blending_ = blendDuration_ > 0.f;
        live_ = next;
    } else if (!next) {
        live_.Reset();
        blending_ = false;
        // Without virtual cameras the camera is placed by hand: follow what others wrote.
        const Transform& t = GetTransform();
        // Compared with what was last written, shake included; otherwise the brain would take its
        // own shaken transform for a new placement and shake it again.
        if (t.Position() != appliedPosition_ || t.Rotation() != appliedRotation_) pose_ = {t.Position(), t.Rotation(), pose_.fieldOfView};
    }

    if (VirtualCamera* cam = live_.Get()) {
        // Evaluated every frame, so a blend heads for where a moving target is now.
        CameraPose target = cam->Evaluate();
        if (blending_) {
            blendElapsed_ += dt;
            float k = Ease(blendCurve, blendElapsed_ / blendDuration_);
            pose_.position = glm::mix(blendFrom_.position, target.position, k);
            pose_.rotation = glm::slerp(blendFrom_.rotation, target.rotation, k);
            pose_.fieldOfView = glm::mix(blendFrom_.fieldOfView, target.fieldOfView, k);
            if (blendElapsed_ >= blendDuration_) blending_ = false;
        } else {
            pose_ = target;
        }
    }
    ApplyPose(pose_);
}

void CameraBrain::ApplyPose(const CameraPose& pose) {
    glm::vec3 shakePos(0.f), shakeAngles(0.f);
    if (auto* impulses = GetScene().GetSystem<CameraImpulses>())
        impulses->Displacement(GetScene().Time().game.time, shakePos, shakeAngles);
    Transform& t = GetTransform();
    glm::quat shakeRot(glm::radians(shakeAngles));
    // The shake offset is in camera space, so it is turned by the pose's rotation first.
    t.SetPosition(pose.position + pose.rotation * shakePos);
    t.SetRotation(pose.rotation * shakeRot);
    // Read back from the transform rather than reused from above, so the later comparison is
    // between values obtained the same way.
    appliedPosition_ = t.Position();
    appliedRotation_ = t.Rotation();
    if (!live_) return;  // a camera without virtual cameras keeps its own settings
    if (auto* camera = GetObject().GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
