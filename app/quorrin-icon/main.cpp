// Draws the game's launcher icon (a desert sunset: sun, dunes and a saguaro on a rounded tile)
// at every size the desktop asks for and writes each as a PNG. Run by the build.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdlib>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/icon_atlas.h"

namespace {

using C = engine::IconCanvas;
using glm::vec2;
using glm::vec4;

vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

const vec4 kEdge = Rgb(110, 58, 26);
const vec4 kSkyTop = Rgb(255, 196, 92);
const vec4 kSkyLow = Rgb(236, 112, 58);
const vec4 kSun = Rgb(255, 236, 150);
const vec4 kDuneFar = Rgb(214, 128, 70);
const vec4 kDuneNear = Rgb(250, 214, 150);
const vec4 kDuneShade = Rgb(232, 180, 112);
const vec4 kCactus = Rgb(64, 150, 112);
const vec4 kCactusLight = Rgb(112, 196, 146);
const vec4 kCactusEdge = Rgb(30, 80, 60);

// A dune: everything below a gentle sine ridge, inside the tile.
C::Shape Dune(float height, float amplitude, float phase, float frequency) {
    return [=](vec2 p) {
        float ridge = height + amplitude * std::sin(p.x * frequency + phase);
        return (ridge - p.y) * 0.9f;
    };
}

C::Shape Saguaro(vec2 base, float s) {
    auto trunk = C::Box(base + vec2(0, -0.22f) * s, vec2(0.055f, 0.24f) * s, 0.055f * s);
    auto leftArm = C::Union(C::Box(base + vec2(-0.1f, -0.2f) * s, vec2(0.075f, 0.035f) * s, 0.035f * s),
                            C::Box(base + vec2(-0.14f, -0.27f) * s, vec2(0.035f, 0.1f) * s, 0.035f * s));
    auto rightArm = C::Union(C::Box(base + vec2(0.1f, -0.3f) * s, vec2(0.075f, 0.035f) * s, 0.035f * s),
                             C::Box(base + vec2(0.14f, -0.36f) * s, vec2(0.035f, 0.09f) * s, 0.035f * s));
    return C::Union(trunk, C::Union(leftArm, rightArm));
}

void PaintIcon(C& c) {
    auto tile = C::Box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.1f);
    auto inside = C::Box({0.5f, 0.5f}, {0.41f, 0.41f}, 0.08f);
    c.Fill(C::Grow(tile, 0.01f), kEdge);
    c.FillGradient(inside, kSkyTop, kSkyLow, 0.1f, 0.68f);
    // Sun with a soft halo, half behind the far dune.
    c.Fill(C::Intersect(C::Circle({0.6f, 0.47f}, 0.25f), inside), Rgb(255, 224, 140, 0.35f));
    c.Fill(C::Intersect(C::Circle({0.6f, 0.47f}, 0.18f), inside), kSun);
    c.Fill(C::Intersect(Dune(0.6f, 0.035f, 1.2f, 9.f), inside), kDuneFar);
    c.FillGradient(C::Intersect(Dune(0.72f, 0.05f, 4.0f, 6.5f), inside), kDuneNear, kDuneShade, 0.66f, 0.92f);
    // The saguaro stands on the near dune, outlined so it reads at 16 pixels.
    auto cactus = Saguaro({0.33f, 0.76f}, 1.f);
    c.Fill(C::Grow(cactus, 0.022f), kCactusEdge);
    c.Fill(cactus, kCactus);
    c.Fill(C::Box({0.315f, 0.55f}, {0.012f, 0.16f}, 0.012f), kCactusLight);
    c.Stroke(tile, 0.012f, kEdge);
}

bool Write(const std::string& path, int size) {
    std::vector<vec4> pixels(static_cast<std::size_t>(size) * size, vec4(0));
    C canvas(pixels, size);
    PaintIcon(canvas);
    std::vector<unsigned char> rgba;
    rgba.reserve(pixels.size() * 4);
    for (const vec4& p : pixels) {
        // The canvas keeps colour premultiplied by coverage; a PNG wants it straight.
        vec4 straight = p.a > 0 ? vec4(glm::vec3(p) / p.a, p.a) : vec4(0);
        for (int i = 0; i < 4; ++i)
            rgba.push_back(static_cast<unsigned char>(std::lround(glm::clamp(straight[i], 0.f, 1.f) * 255.f)));
    }
    return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

}  // namespace

// quorrin-icon OUTPUT_FOLDER SIZE... writes OUTPUT_FOLDER/SIZExSIZE.png for each size.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorrin-icon OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "quorrin-icon: size '%s' is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        std::string path = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!Write(path, size)) {
            std::fprintf(stderr, "quorrin-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
