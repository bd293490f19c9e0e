/*
 * Writes a picture as a four-channel PNG; this macro compiles the stb_image_write implementation
 * here, so no other source file may define it.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/render/renderer.h"

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
    // A short buffer is refused because the encoder reads height rows of width * 4 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "screenshot: no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "screenshot: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
