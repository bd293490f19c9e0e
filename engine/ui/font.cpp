/*
 * Draws letters and right-to-left runs with SDL_ttf and packs their ink into one atlas picture,
 * returning records of where the ink sits and how far the pen moves. GetGlyph and ShapedRun look
 * in their cache first; on a miss they choose a face, render, and pass the surface to Store, which
 * crops it, takes space through Reserve and copies the coverage. Pixels, shelf position and both
 * glyph caches belong together, so ResetAtlas empties them as one and raises the generation. A
 * returned glyph reference may therefore not survive a later request that misses the cache.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/ui/image_ids.h"
#include "engine/ui/utf8.h"

namespace engine {

// Counts from 1, so the first ids differ from the 0 of an unset UiImage.
std::uint32_t NextUiImageId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

namespace {
constexpr int kAtlasWidth = 1024;
// Only the height grows, by doubling: 512, 1024, 2048, 4096. After that the atlas is emptied and
// reused.
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

}  // namespace

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath, std::string fallbackPath)
    : paths_{std::move(regularPath), std::move(boldPath)}, fallbackPath_(std::move(fallbackPath)) {
    // TTF_Init counts its callers; each library holds one reference.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    atlas_.id = NextUiImageId();
    atlas_.width = kAtlasWidth;
    atlas_.height = kAtlasStartHeight;
    atlas_.pixels.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasStartHeight * 4, 0);
    // A white texel in the corner, so solid quads may share the atlas.
    for (int i = 0; i < 4; ++i) atlas_.pixels[i] = 255;
    // Open both faces at once so a missing file is reported at start-up, not mid-game.
    Font(16, false);
    Font(16, true);
    // An empty path means no fallback and no log line. The probe only tests that the file opens;
    // Fallback opens its own handle per size.
    if (!fallbackPath_.empty()) {
        if (TTF_Font* probe = TTF_OpenFont(fallbackPath_.c_str(), 16)) {
            TTF_CloseFont(probe);
            hasFallback_ = true;
        } else {
            Log::Error("text: no fallback font at " + fallbackPath_ +
                       " (install fonts-symbola); emoji and symbols the main font lacks draw as boxes");
        }
    }
}

// Fonts must be closed before TTF_Quit, which gives back the reference taken in the constructor
// and may shut the library down.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    for (auto& [key, font] : fallbacks_) TTF_CloseFont(font);
    for (auto& [key, font] : shapingFonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// Null means do without. A failed open clears hasFallback_, which also turns off sizes opened
// earlier and keeps the error from being logged again.
TTF_Font* FontLibrary::Fallback(int pixelSize) {
    if (!hasFallback_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto it = fallbacks_.find(pixelSize); it != fallbacks_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fallbackPath_.c_str(), pixelSize);
    if (!font) {
        Log::Error(fallbackPath_ + ": cannot open font: " + TTF_GetError());
        hasFallback_ = false;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fallbacks_[pixelSize] = font;
    return font;
}

// These handles are kept apart from those of Font because direction and script are set on the
// handle itself and would carry over to ordinary glyphs. The size must arrive clamped, as
// ShapedRun passes it.
TTF_Font* FontLibrary::ShapingFont(const std::string& path, const char* script, int pixelSize, bool bold) {
    auto key = std::make_tuple(path, std::string(script), pixelSize, bold);
    if (auto it = shapingFonts_.find(key); it != shapingFonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) throw std::runtime_error(path + ": cannot open font: " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Our own faces have a bold file; the fallback is made bold by the library.
    if (bold && path == fallbackPath_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Without HarfBuzz these fail and the run comes out unjoined, read left to right.
    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font, script);
    shapingFonts_[key] = font;
    return font;
}

// Coverage belongs to the font file, not the size, so the regular face at 16 pixels can answer.
bool FontLibrary::InMainFace(char32_t codePoint) { return TTF_GlyphIsProvided32(Font(16, false), codePoint) != 0; }

bool FontLibrary::InFallback(char32_t codePoint) {
    TTF_Font* fallback = Fallback(16);
    return fallback && TTF_GlyphIsProvided32(fallback, codePoint) != 0;
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = paths_[bold ? 1 : 0];
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) throw std::runtime_error(path + ": cannot open font: " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

FontMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // SDL_ttf reports the descent as negative below the baseline: -4 becomes 4 here.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float FontLibrary::Kerning(char32_t previous, char32_t next, int pixelSize, bool bold) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Font(pixelSize, bold), previous, next));
}

const Glyph& FontLibrary::GetGlyph(char32_t codePoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    GlyphKey key{codePoint, pixelSize, bold};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Render can reset the atlas and clear glyphs_, so the new entry is inserted only afterwards.
    Glyph glyph = Render(codePoint, pixelSize, bold);
    return glyphs_.emplace(key, glyph).first->second;
}

Glyph FontLibrary::Render(char32_t codePoint, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!TTF_GlyphIsProvided32(font, codePoint) && InFallback(codePoint)) {
        font = Fallback(pixelSize);
        // One fallback handle per size serves both weights, so the style is set on each use,
        // before measuring, as bold can change the metrics.
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    if (codePoint == ' ' || codePoint == '\t') return glyph;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    Store(rendered, static_cast<float>(TTF_FontAscent(font)), glyph);
    // A single glyph's surface starts at its ink, which stands `minx` from the pen.
    glyph.offset.x = static_cast<float>(minx);
    return glyph;
}

const Glyph& FontLibrary::ShapedRun(std::string_view utf8, const char* script, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::string key(utf8);
    key += '\0';
    key += script;
    // Size and weight fold into one number: 16 regular gives 32, 16 bold gives 33.
    key += std::to_string(pixelSize * 2 + (bold ? 1 : 0));
    if (auto it = shapedRuns_.find(key); it != shapedRuns_.end()) return it->second;

    // The run is drawn in the face that has its letters: ours for Arabic and Hebrew.
    std::string path = paths_[bold ? 1 : 0];
    // The first character that is not a space picks the face for the whole run, since a single
    // font shapes it. A run of spaces keeps the main face.
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = utf8::Next(utf8, pos);
        if (cp == ' ') continue;
        if (!InMainFace(cp) && InFallback(cp)) path = fallbackPath_;
        break;
    }
    TTF_Font* font = ShapingFont(path, script, pixelSize, bold);
    Glyph glyph;
    int width = 0, height = 0;
    std::string text(utf8);
    // The advance is the measured width, not the ink's, so it stands even if rendering fails.
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0) glyph.advance = static_cast<float>(width);
    if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}))
        Store(rendered, static_cast<float>(TTF_FontAscent(font)), glyph);
    return shapedRuns_.emplace(std::move(key), glyph).first->second;
}

void FontLibrary::Store(void* renderedSurface, float ascent, Glyph& glyph) {
    auto* rendered = static_cast<SDL_Surface*>(renderedSurface);
    // RGBA32 names the byte order in memory on any platform, so byte 3 of a pixel is its alpha
    // below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;

    // Crop to the inked pixels.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // The box starts inside out, so the first inked pixel sets all four edges. If x1 is still -1
    // after the scan there is no ink, and the glyph keeps size zero and takes no atlas space.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixels[y * surface->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (!Reserve(w, h, ax, ay)) {
            ResetAtlas();
            Reserve(w, h, ax, ay);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* out = &atlas_.pixels[(static_cast<std::size_t>(ay + y) * atlas_.width + ax + x) * 4];
                out[0] = out[1] = out[2] = 255;
                out[3] = pixels[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
            }
        ++atlas_.version;
        // With an ascent of 15 and ink starting at row 4, the vertical offset is -11: the bitmap's
        // top is 11 pixels above the baseline.
        glyph.offset = {static_cast<float>(x0), static_cast<float>(y0) - ascent};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        // The uvs are worked out after Reserve, which may have changed the atlas height.
        glyph.uvMin = {static_cast<float>(ax) / atlas_.width, static_cast<float>(ay) / atlas_.height};
        glyph.uvMax = {static_cast<float>(ax + w) / atlas_.width, static_cast<float>(ay + h) / atlas_.height};
    }
    SDL_FreeSurface(surface);
}

// Fills shelves from left to right, leaving a one-pixel gap after each entry. In a 1024-pixel row,
// a width of 20 still fits at x 1003 but opens a new shelf at 1004. On failure x and y are left
// untouched.
bool FontLibrary::Reserve(int width, int height, int& x, int& y) {
    if (shelfX_ + width + 1 > atlas_.width) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    while (shelfY_ + height + 1 > atlas_.height) {
        if (atlas_.height >= kAtlasMaxHeight) return false;
        // Growing keeps pixel rows in place, but uvs are fractions of the height: rebuild them.
        ResetAtlas();
        atlas_.height *= 2;
        atlas_.pixels.assign(static_cast<std::size_t>(atlas_.width) * atlas_.height * 4, 0);
        // The assign above wiped the white texel that ResetAtlas had just written, so it is set
        // again.
        for (int i = 0; i < 4; ++i) atlas_.pixels[i] = 255;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Both caches must go with the pixels, or a surviving entry would point its uvs at blank or reused
// space. The opened fonts stay.
void FontLibrary::ResetAtlas() {
    glyphs_.clear();
    shapedRuns_.clear();
    std::fill(atlas_.pixels.begin(), atlas_.pixels.end(), 0);
    for (int i = 0; i < 4; ++i) atlas_.pixels[i] = 255;
    shelfX_ = 1;
    shelfY_ = 1 + 1;
    shelfHeight_ = 0;
    ++generation_;
    ++atlas_.version;
}

}  // namespace engine
