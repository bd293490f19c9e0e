#include "engine/render/graphics_quality.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <thread>

#include <glm/common.hpp>

namespace engine {

namespace {

struct State {
    std::optional<GraphicsQuality::Level> chosen;
    std::optional<std::string> renderer;
};

State& Shared() {
    static State state;
    return state;
}

bool Contains(std::string_view text, std::string_view word) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string a(text), b(word);
    std::transform(a.begin(), a.end(), a.begin(), lower);
    std::transform(b.begin(), b.end(), b.begin(), lower);
    return a.find(b) != std::string::npos;
}

}  // namespace

const GraphicsQuality::Settings& GraphicsQuality::Of(Level level) {
    // Low draws the world at half the window's width and height and the shadows at half the
    // texels; high adds the soft four-tap shadow edge. A level the player chose draws just
    // this; the automatic one may draw the world smaller (AutomaticSettings).
    static const Settings low{0.5f, 1024, 1};
    static const Settings medium{1.f, 2048, 1};
    static const Settings high{1.f, 2048, 4};
    switch (level) {
        case Level::Low: return low;
        case Level::Medium: return medium;
        case Level::High: return high;
    }
    return high;
}

const GraphicsQuality::Settings& GraphicsQuality::AutomaticSettings(Level level, bool softwareRenderer) {
    // A software rasterizer shades every pixel on the cores the game itself runs on, and there
    // the shadowed pixels of the world are most of the frame: the automatic medium draws the
    // world at two thirds of the window's width and height (the interface stays sharp on top),
    // and a larger window at no more pixels than that makes of a 1280x720 one.
    static const Settings softwareMedium{2.f / 3.f, 2048, 1, 1280 * 720 * 4 / 9};
    if (softwareRenderer && level == Level::Medium) return softwareMedium;
    return Of(level);
}

const GraphicsQuality::Settings& GraphicsQuality::CurrentSettings() {
    if (const auto chosen = Chosen()) return Of(*chosen);
    const auto& renderer = Shared().renderer;
    return AutomaticSettings(Automatic(), renderer && IsSoftwareRenderer(*renderer));
}

glm::ivec2 GraphicsQuality::WorldSize(const Settings& settings, glm::ivec2 window) {
    float scale = settings.renderScale;
    const float pixels = static_cast<float>(window.x) * static_cast<float>(window.y) * scale * scale;
    if (settings.worldPixels > 0 && pixels > static_cast<float>(settings.worldPixels))
        scale *= std::sqrt(static_cast<float>(settings.worldPixels) / pixels);
    if (scale >= 0.999f) return window;
    return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(window) * scale)));
}

GraphicsQuality::Level GraphicsQuality::Current() { return Shared().chosen.value_or(Automatic()); }

void GraphicsQuality::Choose(std::optional<Level> level) { Shared().chosen = level; }

std::optional<GraphicsQuality::Level> GraphicsQuality::Chosen() { return Shared().chosen; }

GraphicsQuality::Level GraphicsQuality::Automatic() {
    const auto& renderer = Shared().renderer;
    return renderer ? For(*renderer, UsableCores()) : Level::High;
}

bool GraphicsQuality::IsSoftwareRenderer(std::string_view rendererName) {
    return Contains(rendererName, "llvmpipe") || Contains(rendererName, "softpipe") || Contains(rendererName, "swrast") ||
           Contains(rendererName, "swiftshader") || Contains(rendererName, "software");
}

GraphicsQuality::Level GraphicsQuality::For(std::string_view rendererName, unsigned cores) {
    if (!IsSoftwareRenderer(rendererName)) return Level::High;
    // A software rasterizer shares the cores with the game itself.
    if (cores >= 8) return Level::High;
    if (cores >= 2) return Level::Medium;
    return Level::Low;
}

void GraphicsQuality::RendererFound(std::string name) { Shared().renderer = std::move(name); }

const char* GraphicsQuality::Name(Level level) {
    switch (level) {
        case Level::Low: return "low";
        case Level::Medium: return "medium";
        case Level::High: return "high";
    }
    return "high";
}

std::optional<GraphicsQuality::Level> GraphicsQuality::Parse(std::string_view text) {
    for (Level level : {Level::Low, Level::Medium, Level::High})
        if (text == Name(level)) return level;
    return std::nullopt;
}

unsigned GraphicsQuality::UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine
