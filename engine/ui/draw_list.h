#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 picture kept on the CPU (glyph atlas, icon atlas). The renderer uploads it again
// whenever `version` changes.
struct UiImage {
    std::uint32_t id = 0;       // unique per image for the renderer's texture cache
    std::uint64_t version = 0;  // bumped on every change of `pixels`
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, rows top to bottom
};

// One textured or solid quad of the interface, in window pixels (origin top left, y down).
struct UiQuad {
    glm::vec2 corners[4];        // top-left, top-right, bottom-right, bottom-left (after rotation)
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    glm::vec4 color{1, 1, 1, 1}; // multiplies the image; alpha includes group fades
    const UiImage* image = nullptr;  // null: solid colour
    glm::vec2 size{0, 0};        // unrotated size, for rounded corners
    float cornerRadius = 0;      // pixels; 0 is a sharp rectangle
    bool hasClip = false;
    glm::vec4 clip{0, 0, 0, 0};  // x0, y0, x1, y1 in window pixels
    // Radial fills and other free shapes: one texture coordinate per corner, overriding
    // uvMin / uvMax. A triangle repeats its last corner (corners[3] == corners[2]).
    bool hasCornerUvs = false;
    glm::vec2 cornerUvs[4]{};
};

// Everything the interface draws this frame, back to front.
struct UiDrawList {
    glm::vec2 screenSize{1280, 720};
    std::vector<UiQuad> quads;
    bool worldCovered = false;  // a window that covers the world is up (Widget::coversWorld)
    void Clear() {
        quads.clear();
        worldCovered = false;
    }
};

}  // namespace engine
