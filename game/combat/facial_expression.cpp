/*
 * Swaps eye textures on a face's material to blink and to smile. Start launches Blink, which
 * starts itself again after every blink; BeHappy breaks that chain and SmileFor resumes it through
 * ReturnIdle.
 */
#include "game/combat/facial_expression.h"

#include <cstdint>
#include <random>

#include "engine/core/object.h"

namespace quorrin {

void FacialExpression::Start() {
    // Each face its own sequence, the same from run to run.
    static std::uint32_t faces = 0;
    // The counter rises before use: the first face gets seed 32220, the second 40139.
    rng_.seed(0x5eedu + 7919u * ++faces);
    if (rend) mat = &rend->GetMaterial();
    StartRoutine(Blink());
}

engine::Routine FacialExpression::Blink() {
    OpenEyes();
    co_await engine::WaitForSeconds(std::uniform_real_distribution<float>(4.f, 6.f)(rng_));
    CloseEyes();
    co_await engine::WaitForSeconds(0.1);
    StartRoutine(Blink());
}

void FacialExpression::BeHappy(float duration) {
    // Must come before SmileFor starts, or it would stop that too. It also ends a pending blink,
    // which would replace the happy eyes, and an earlier smile's timer.
    StopAllRoutines();
    state = Expression::Happy;
    StartRoutine(SmileFor(duration));
    Set(happyEyes);
}

engine::Routine FacialExpression::SmileFor(float duration) {
    co_await engine::WaitForSeconds(duration);
    ReturnIdle();
}

void FacialExpression::ReturnIdle() {
    state = Expression::Idle;
    StartRoutine(Blink());
}

void FacialExpression::Set(const engine::TexturePtr& tex) {
    if (!mat) return;
    mat->mainTexture = tex;
    mat->SetTexture(MainTex, tex);
}

}  // namespace quorrin
