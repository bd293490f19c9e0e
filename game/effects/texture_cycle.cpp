#include "game/effects/texture_cycle.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

void TextureCycle::Init() {
    if (!spriteRenderer) spriteRenderer = GetObject().GetComponent<engine::SpriteRenderer>();
    if (shouldAutoStart) Play();
}

void TextureCycle::Play() {
    isPlaying = true;
    // One routine at a time: a second Play while cycling would only double the work.
    if (!cycling_ || !GetScene().RoutineRunning(cycling_)) cycling_ = StartRoutine(Async_Cycle());
}

std::size_t TextureCycle::FrameAt(double gameTime) const {
    if (sprites.empty()) return 0;
    double whole = std::floor(gameTime * std::max(0.f, framesPerSecond));
    return static_cast<std::size_t>(static_cast<long long>(whole) % static_cast<long long>(sprites.size()));
}

void TextureCycle::Cycle() {
    // No frames: nothing to show, and the picture keeps whatever it had.
    if (sprites.empty()) return;
    const FlipFrame& frame = sprites[FrameAt(GetScene().Time().game.time)];
    if (spriteRenderer) {
        if (frame.texture) spriteRenderer->texture = frame.texture;
        spriteRenderer->frame = frame.frame;
    }
    if (image && !frame.icon.empty()) image->SetSprite(frame.icon);
}

engine::Routine TextureCycle::Async_Cycle() {
    while (isPlaying) {
        // A rate of zero or less has no frame length: it shows the clock's frame once a frame.
        if (framesPerSecond > 0)
            co_await engine::WaitForSeconds(1.0 / framesPerSecond);
        else
            co_await engine::EndOfFrame();
        Cycle();
    }
}

}  // namespace quorrin
