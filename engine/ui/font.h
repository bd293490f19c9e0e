#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/ui/draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A glyph in the atlas, in pixels of its font size. `offset` places the bitmap's top-left corner
// relative to the pen on the baseline (y down).
struct Glyph {
    float advance = 0;
    glm::vec2 offset{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 uvMin{0, 0}, uvMax{0, 0};
};

struct FontMetrics {
    float ascent = 0;   // pixels above the baseline
    float descent = 0;  // pixels below it (positive)
    float lineSkip = 0;
};

// The interface's fonts (regular and bold DejaVu Sans) at any pixel size, with their glyphs
// rendered on demand into one RGBA atlas (white, coverage in alpha). Works without a window.
class FontLibrary {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Throws std::runtime_error naming the file when a font cannot be opened.
    FontLibrary(std::string regularPath = kRegularPath, std::string boldPath = kBoldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontMetrics Metrics(int pixelSize, bool bold);
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool bold);
    float Kerning(char32_t previous, char32_t next, int pixelSize, bool bold);

    const UiImage& Atlas() const { return atlas_; }
    // Bumped when the atlas is emptied to make room; cached layouts must be rebuilt.
    std::uint64_t Generation() const { return generation_; }

private:
    struct GlyphKey {
        char32_t codePoint;
        int pixelSize;
        bool bold;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return (static_cast<std::size_t>(k.codePoint) * 1315423911u) ^ (static_cast<std::size_t>(k.pixelSize) << 1) ^ k.bold;
        }
    };

    TTF_Font* Font(int pixelSize, bool bold);
    Glyph Render(char32_t codePoint, int pixelSize, bool bold);
    bool Reserve(int width, int height, int& x, int& y);
    void ResetAtlas();

    std::string paths_[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    UiImage atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
