#include "engine/render/graphics_quality.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <thread>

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
    // texels; high adds the soft four-tap shadow edge. On a software rasterizer stretching the
    // world onto the window costs about what drawing a third fewer pixels saves, so only low
    // draws below the window's size.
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

GraphicsQuality::Level GraphicsQuality::Current() { return Shared().chosen.value_or(Automatic()); }

void GraphicsQuality::Choose(std::optional<Level> level) { Shared().chosen = level; }

std::optional<GraphicsQuality::Level> GraphicsQuality::Chosen() { return Shared().chosen; }

GraphicsQuality::Level GraphicsQuality::Automatic() {
    const auto& renderer = Shared().renderer;
    return renderer ? For(*renderer, UsableCores()) : Level::High;
}

GraphicsQuality::Level GraphicsQuality::For(std::string_view rendererName, unsigned cores) {
    const bool software = Contains(rendererName, "llvmpipe") || Contains(rendererName, "softpipe") ||
                          Contains(rendererName, "swrast") || Contains(rendererName, "swiftshader") ||
                          Contains(rendererName, "software");
    if (!software) return Level::High;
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
