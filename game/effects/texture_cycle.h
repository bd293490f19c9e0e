#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace quorrin {

// One frame of a flip-book: a picture for a world sprite (a texture and its frame) and, for an
// interface picture, an icon's name.
struct FlipFrame {
    engine::TexturePtr texture;
    int frame = 0;
    std::string icon;
};

// Shows a flip-book on the sprite or the interface picture beside it. The frame comes from the
// game clock, so every cycler at the same rate shows the same frame, and all of them stand still
// while the game is paused.
class TextureCycle : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Image> image;  // set by whoever builds the interface picture
    std::vector<FlipFrame> sprites;
    float framesPerSecond = 10;
    bool shouldAutoStart = true;
    bool isPlaying = false;

    void Init();
    void Play();
    void SetSprites(std::vector<FlipFrame> newSprites) { sprites = std::move(newSprites); }
    void Cycle();
    // The frame shown at a game time.
    std::size_t FrameAt(double gameTime) const;

    void Start() override { Init(); }

private:
    engine::Routine Async_Cycle();
    engine::RoutineId cycling_ = 0;
};

}  // namespace quorrin
