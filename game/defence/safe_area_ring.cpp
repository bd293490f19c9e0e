/*
 * Builds the edge as one mesh for each new radius and animates its glow through the material's
 * emission. SetRadius leaves the emission at kRest; Play jumps it to kFlash and tweens it back to
 * the same rest.
 */
#include "game/defence/safe_area_ring.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/tween/tweens.h"
#include "game/core/palette.h"

namespace quorrin {

namespace {
namespace Shapes = engine::Shapes;
const glm::vec4 kLine{0.42f, 0.78f, 0.72f, 1};
using palette::kStone;
using palette::kGlow;
const glm::vec4 kRest{0.08f, 0.16f, 0.15f, 0};
const glm::vec4 kFlash{0.45f, 0.7f, 0.65f, 0};

engine::MeshPtr RingMesh(float radius) {
    engine::MeshBuilder b;
    const float around = glm::two_pi<float>() * radius;
    // Pieces are about 1.2 long, but never fewer than 24, so a small ring still looks round:
    // radius 4 would give 20 and gets 24, radius 48 gives 251.
    const int pieces = std::max(24, static_cast<int>(around / 1.2f));
    // Five per cent over the even share makes neighbours overlap and closes the gaps at the bends.
    const float length = around / static_cast<float>(pieces) * 1.05f;
    for (int i = 0; i < pieces; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(pieces);
        b.Add(Shapes::Box({0.28f, 0.05f, length}, kLine), {radius * std::cos(a), 0.03f, radius * std::sin(a)},
              {0, -glm::degrees(a), 0});
    }
    const int markers = SafeAreaRing::MarkerCount(radius);
    for (int i = 0; i < markers; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(markers);
        const glm::vec3 at{radius * std::cos(a), 0, radius * std::sin(a)};
        b.Add(Shapes::Cylinder(0.16f, 0.42f, 6, kStone), at + glm::vec3(0, 0.21f, 0), {0, glm::degrees(a), 0});
        b.Add(Shapes::Sphere(0.13f, 0, kGlow), at + glm::vec3(0, 0.5f, 0));
    }
    return b.Build();
}
}  // namespace

// Radius 4 has room for 5 stones and gets the minimum of 6; radius 48 gets 67.
int SafeAreaRing::MarkerCount(float radius) {
    return std::max(6, static_cast<int>(glm::two_pi<float>() * radius / kMarkerSpacing));
}

void SafeAreaRing::SetRadius(float radius) {
    // An unchanged radius costs no new mesh. Without a line the radius is not stored either, so
    // the same value still draws once a line is there.
    if (radius == radius_ || !line) return;
    radius_ = radius;
    line->mesh = RingMesh(radius);
    line->GetMaterial().emission = kRest;
}

// A glow that swells and settles again, on real time so it plays while a screen holds the game.
void SafeAreaRing::Play() {
    if (!line) return;
    engine::Material& material = line->GetMaterial();
    // Ends the glow of an earlier crossing, or two tweens would write the same emission.
    engine::Tweens::Kill(GetScene(), *this);
    material.emission = kFlash;
    engine::Tweens::To<glm::vec4>(
        GetScene(), *this, [&material] { return material.emission; },
        [&material](const glm::vec4& v) { material.emission = v; }, kRest, 1.2f)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true);
}

}  // namespace quorrin
