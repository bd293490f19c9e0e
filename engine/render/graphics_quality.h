#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much drawing the machine can afford. The player may choose a level; otherwise it is
// chosen from the renderer's name (a software rasterizer draws on the CPU) and the cores the
// game may use. The renderer reads the current level every frame, so a change shows at once.
class GraphicsQuality {
public:
    enum class Level { Low, Medium, High };

    // What a level draws.
    struct Settings {
        float renderScale;  // the world is drawn at this fraction of the window's pixels
        int shadowMapSize;  // texels per side
        int shadowTaps;     // hardware-filtered lookups per shadowed pixel: 1 or 4
    };

    static Level Current();
    static const Settings& Of(Level level);
    static const Settings& CurrentSettings() { return Of(Current()); }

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
