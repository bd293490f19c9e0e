#pragma once
#include <random>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace quorrin {

// Eyes painted on a face that blink every few seconds and can smile for a while.
class FacialExpression : public engine::Component {
public:
    enum class Expression { Idle = 0, Happy = 1 };
    static constexpr int MainTex = engine::Material::MainTexId;

    engine::TexturePtr openEyes, closedEyes, happyEyes;
    engine::Handle<engine::MeshRenderer> rend;
    engine::Material* mat = nullptr;  // the face's own copy, so faces never change each other
    Expression state = Expression::Idle;

    void OpenEyes() { Set(openEyes); }
    void CloseEyes() { Set(closedEyes); }
    void BeHappy(float duration);
    void ReturnIdle();
    void Set(const engine::TexturePtr& tex);

    void Start() override;

private:
    engine::Routine Blink();
    engine::Routine SmileFor(float duration);
    // Faces draw their own waits, so blinking never changes the game's random sequence.
    std::minstd_rand rng_;
};

}  // namespace quorrin
