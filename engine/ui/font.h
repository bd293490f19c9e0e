#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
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
// Letters the main face lacks (emoji, most symbols) come from a fallback face, drawn on the
// same baseline; without one they draw as the main face's box.
class FontLibrary {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

    // Throws std::runtime_error naming the file when a main face cannot be opened. A fallback
    // that cannot be opened is told once in the log and done without.
    FontLibrary(std::string regularPath = kRegularPath, std::string boldPath = kBoldPath,
                std::string fallbackPath = kFallbackPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontMetrics Metrics(int pixelSize, bool bold);
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool bold);
    float Kerning(char32_t previous, char32_t next, int pixelSize, bool bold);
    bool HasFallback() const { return hasFallback_; }
    // Whether the main face (or else the fallback) has a glyph of its own for the letter.
    bool InMainFace(char32_t codePoint);
    bool InFallback(char32_t codePoint);

    // A run of a right-to-left script (`script` is its four-letter ISO 15924 tag, "Arab" or
    // "Hebr"), shaped as a whole: letters joined, marks placed, read from the right. The result
    // is one glyph holding the run's ink; its advance is the run's width.
    const Glyph& ShapedRun(std::string_view utf8, const char* script, int pixelSize, bool bold);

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
    TTF_Font* Fallback(int pixelSize);
    TTF_Font* ShapingFont(const std::string& path, const char* script, int pixelSize, bool bold);
    Glyph Render(char32_t codePoint, int pixelSize, bool bold);
    // Crops a rendered surface (freed here) to its ink and stores it in the atlas; the surface's
    // top row is the ascent line and its left column the pen.
    void Store(void* surface, float ascent, Glyph& glyph);
    bool Reserve(int width, int height, int& x, int& y);
    void ResetAtlas();

    std::string paths_[2];
    std::string fallbackPath_;
    bool hasFallback_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<int, TTF_Font*> fallbacks_;
    std::map<std::tuple<std::string, std::string, int, bool>, TTF_Font*> shapingFonts_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    std::unordered_map<std::string, Glyph> shapedRuns_;
    UiImage atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
