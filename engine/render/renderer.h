#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Scene;
class Camera;
struct UiDrawList;

struct RenderStats {
    int meshDraws = 0;      // draw calls of meshes (one draws every instance of a mesh)
    int meshInstances = 0;  // meshes drawn, static batches counting once
    int shadowDraws = 0;
    bool worldHeld = false;  // a covering window is up: the world's last picture was shown
    bool staticShadowsDrawn = false;  // the scenery's shadows were drawn again this frame
    bool movingShadowsDrawn = false;  // other casters' shadows were drawn again this frame
    glm::ivec2 sceneSize{0};          // pixels the world was drawn at
    int spriteQuads = 0;
    int particleQuads = 0;
    int uiQuads = 0;
};

// An RGBA8 picture read back from the screen, rows top to bottom.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Draws a scene through a camera with OpenGL 3.3: shadow map, lit flat-shaded meshes with fog,
// sprites and particles, then the interface on top. Needs a current GL context.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and makes the shadow map; false with `error` set on failure.
    bool Init(std::string& error);
    // `drawableSize` is the framebuffer in pixels; `windowSize` is the space of the camera's
    // screen points and of the interface (they differ on high-DPI screens).
    void Render(Scene& scene, Camera* camera, const UiDrawList* ui, glm::ivec2 drawableSize, glm::vec2 windowSize);
    const RenderStats& Stats() const { return stats_; }

    // The frame just drawn (call before the buffers are swapped).
    PixelImage ReadPixels() const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    // Describes pending GL errors, empty when there are none.
    static std::string TakeGlErrors();

private:
    struct State;
    std::unique_ptr<State> state_;
    RenderStats stats_;
};

// Writes a PNG; false with `error` set when the file cannot be written.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace engine
