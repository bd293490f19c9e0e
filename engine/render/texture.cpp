/*
 * Holds RGBA8 pictures in memory and draws the built-in ones from formulas. Each texture takes a
 * fresh id when built, and its pixel writes raise a version that tells users of the pixels to read
 * them again. Most of the pictures hand a coverage formula to Shape, which samples it into alpha;
 * the puff sheet writes its frames pixel by pixel.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
std::atomic<std::uint32_t> nextTextureId{1};

// Rounds to nearest after clamping, so 0.5 becomes 128 and values beyond 0..1 cannot wrap around.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Fills a white picture whose alpha is `coverage(u, v)` with u, v in [-1, 1], 4x supersampled.
TexturePtr Shape(int size, const std::function<float(float, float)>& coverage) {
    auto t = std::make_shared<Texture>(size, size, glm::vec4(1.f, 1.f, 1.f, 0.f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = 0.f;
            for (int s = 0; s < 4; ++s) {
                // The four samples sit at the quarter points of the pixel: s = 0..3 gives offsets
                // (0.25, 0.25), (0.75, 0.25), (0.25, 0.75) and (0.75, 0.75).
                float u = ((x + 0.25f + 0.5f * (s % 2)) / size) * 2.f - 1.f;
                float v = ((y + 0.25f + 0.5f * (s / 2)) / size) * 2.f - 1.f;
                // v is negated because rows run downwards while the formulas have v pointing up.
                // Clamping each sample first stops a steep formula from outweighing the other
                // three.
                a += std::clamp(coverage(u, -v), 0.f, 1.f);
            }
            t->SetPixel(x, y, {1.f, 1.f, 1.f, a * 0.25f});
        }
    return t;
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel for GetPixel to clamp to. pixels_ is
// sized from width_ and height_, which must stay declared before it.
Texture::Texture(int width, int height, const glm::vec4& fill)
    : id_(nextTextureId++), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    Fill(fill);
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

// Writes outside the picture are dropped, whereas GetPixel reads the nearest edge pixel.
void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

void Texture::Fill(const glm::vec4& c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(c.r);
        pixels_[i + 1] = ToByte(c.g);
        pixels_[i + 2] = ToByte(c.b);
        pixels_[i + 3] = ToByte(c.a);
    }
    ++version_;
}

void Texture::FrameRect(int index, glm::vec2& uvMin, glm::vec2& uvMax) const {
    int cols = std::max(1, columns), rws = std::max(1, rows);
    int count = cols * rws;
    // The second modulo brings negative indices into range: with 8 frames, -1 becomes 7.
    index = ((index % count) + count) % count;
    glm::vec2 cell(1.f / cols, 1.f / rws);
    // With 4 columns and 2 rows, index 5 is column 1 of row 1: uv (0.25, 0.5) to (0.5, 1).
    uvMin = glm::vec2(index % cols, index / cols) * cell;
    uvMax = uvMin + cell;
}

namespace Pictures {

TexturePtr Solid(const glm::vec4& color, int size) { return std::make_shared<Texture>(size, size, color); }

TexturePtr SoftDisc(int size) {
    return Shape(size, [](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float a = std::clamp(1.f - r, 0.f, 1.f);
        return a * a * (3.f - 2.f * a);
    });
}

TexturePtr Ring(int size) {
    return Shape(size, [size](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        // Full at radius 0.75 and fading to both sides. The 2 / size term widens the fade by one
        // pixel, so small rings do not break up.
        return 1.f - std::abs(r - 0.75f) / (0.12f + 2.f / size) ;
    });
}

TexturePtr Star(int size, int points) {
    return Shape(size, [points](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float a = std::atan2(v, u) + glm::half_pi<float>();
        float sector = glm::two_pi<float>() / points;
        // The ten added turns keep the argument of fmod positive, as the angle can be as low as
        // minus a quarter turn.
        float f = std::abs(std::fmod(a + 10.f * glm::two_pi<float>(), sector) / sector - 0.5f) * 2.f;  // 1 at tips
        float edge = 0.42f + 0.5f * f * f;
        return (edge - r) * 24.f;
    });
}

TexturePtr Spark(int size) {
    return Shape(size, [](float u, float v) {
        float cross = std::max(1.f - std::abs(u) * 8.f - std::abs(v) * 1.1f, 1.f - std::abs(v) * 8.f - std::abs(u) * 1.1f);
        float core = 1.f - std::sqrt(u * u + v * v) * 2.5f;
        return std::max(cross, core);
    });
}

TexturePtr Heart(int size) {
    return Shape(size, [](float u, float v) {
        float x = u * 1.25f, y = v * 1.25f + 0.25f;
        float q = x * x + y * y - 1.f;
        // Negative inside the heart curve and zero on its outline, hence the sign flip below.
        float f = q * q * q - x * x * y * y * y;
        return -f * 12.f;
    });
}

TexturePtr PuffSheet(int frameSize, int frames) {
    frames = std::max(1, frames);
    auto t = std::make_shared<Texture>(frameSize * frames, frameSize, glm::vec4(1.f, 1.f, 1.f, 0.f));
    t->columns = frames;
    for (int f = 0; f < frames; ++f) {
        // k runs from 0 in the first frame to 1 in the last, taking the radius from 0.35 to 0.95
        // and the density from 1 to 0.2. A single frame would divide by zero, so it uses 0.
        float k = frames > 1 ? static_cast<float>(f) / (frames - 1) : 0.f;
        float radius = 0.35f + 0.6f * k;
        float density = 1.f - 0.8f * k;
        for (int y = 0; y < frameSize; ++y)
            for (int x = 0; x < frameSize; ++x) {
                float u = (x + 0.5f) / frameSize * 2.f - 1.f, v = (y + 0.5f) / frameSize * 2.f - 1.f;
                // Three overlapping lobes make it read as a cloud, not a disc.
                float a = 0.f;
                const float lobes[3][2] = {{-0.25f, 0.1f}, {0.25f, 0.1f}, {0.f, -0.2f}};
                for (auto& l : lobes) {
                    float dx = u - l[0] * (0.6f + k), dy = v - l[1] * (0.6f + k);
                    float d = std::sqrt(dx * dx + dy * dy) / radius;
                    a = std::max(a, std::clamp(1.f - d, 0.f, 1.f));
                }
                t->SetPixel(f * frameSize + x, y, {1.f, 1.f, 1.f, std::min(1.f, a * 1.6f) * density});
            }
    }
    return t;
}

}  // namespace Pictures

}  // namespace engine
