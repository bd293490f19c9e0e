#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// How much drawing the machine can afford. The player may choose a level; otherwise it is
// chosen from the renderer's name (a software rasterizer draws on the CPU) and the cores the
// game may use. The renderer reads the current level every frame, so a change shows at once.
class GraphicsQuality {
public:
    enum class Level { Low, Medium, High };

    // What a level draws.
    struct Settings {
        float renderScale;  // the world is drawn at this fraction of the window's width and height
        int shadowMapSize;  // texels per side
        int shadowTaps;     // hardware-filtered lookups per shadowed pixel: 1 or 4
        int worldPixels = 0;  // if set, the world is drawn at no more pixels than this
    };

    static Level Current();
    static const Settings& Of(Level level);
    // What is drawn now: the chosen level's settings, or the automatic level's, which on a
    // software rasterizer also draw the world below the window's size.
    static const Settings& CurrentSettings();
    static const Settings& AutomaticSettings(Level level, bool softwareRenderer);
    // The size the world is drawn at in a window of `window` pixels.
    static glm::ivec2 WorldSize(const Settings& settings, glm::ivec2 window);
    static bool IsSoftwareRenderer(std::string_view rendererName);

    // The player's choice; none goes back to the automatic level.
    static void Choose(std::optional<Level> level);
    static std::optional<Level> Chosen();
    static Level Automatic();
    // From the renderer's name (GL_RENDERER) and the number of cores the process may run on.
    static Level For(std::string_view rendererName, unsigned cores);
    // The renderer reports itself once it is set up; until then the automatic level is high.
    static void RendererFound(std::string name);

    static const char* Name(Level level);  // "low", "medium", "high"
    static std::optional<Level> Parse(std::string_view text);
    // Cores this process may run on (its CPU affinity), at least 1.
    static unsigned UsableCores();
};

}  // namespace engine
