#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 picture made in code. The renderer uploads it again whenever its version changes.
// A texture may be a sprite sheet of `columns` x `rows` equal frames, read left to right,
// top to bottom.
class Texture {
public:
    Texture(int width, int height, const glm::vec4& fill = glm::vec4(1.f));

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // rows top to bottom

    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    void Fill(const glm::vec4& color);
    void MarkChanged() { ++version_; }

    int columns = 1;
    int rows = 1;
    bool smooth = true;  // linear filtering; false keeps hard pixel edges
    int FrameCount() const { return columns * rows; }
    // uv rectangle (min, max) of frame `index`, wrapped into range.
    void FrameRect(int index, glm::vec2& uvMin, glm::vec2& uvMax) const;

private:
    std::uint32_t id_;
    std::uint64_t version_ = 1;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Pictures drawn in code for sprites and particles. Shapes are white with soft alpha so the
// start colour of a particle or the tint of a sprite gives them their colour.
namespace Pictures {
TexturePtr Solid(const glm::vec4& color, int size = 4);
TexturePtr SoftDisc(int size = 64);           // round blob fading to the rim
TexturePtr Ring(int size = 64);
TexturePtr Star(int size = 64, int points = 5);
TexturePtr Spark(int size = 64);              // four-pointed glint
TexturePtr Heart(int size = 64);
// A flip-book: `frames` frames of a puff that grows and thins out, in one row.
TexturePtr PuffSheet(int frameSize = 32, int frames = 8);
}  // namespace Pictures

}  // namespace engine
