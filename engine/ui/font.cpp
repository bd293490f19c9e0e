/*
 * Rasterises font glyphs on demand with SDL_ttf and packs them into one RGBA atlas for the
 * interface to draw from. GetGlyph looks in the cache first; on a miss Render draws the glyph,
 * crops it, takes room through Reserve and copies the coverage in. Reserve fills horizontal
 * shelves and, when they run out, doubles the atlas height, which empties it through ResetAtlas.
 * An emptied atlas makes earlier glyph references and uvs worthless, so callers that keep either
 * must compare Generation() before using them again.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/image_ids.h"

namespace engine {

// Shared by the font and icon atlases so that their ids never coincide. Counting starts at 1,
// which leaves 0 as the value of an image without an id.
std::uint32_t NextUiImageId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

}  // namespace

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath) : paths_{std::move(regularPath), std::move(boldPath)} {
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
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this loop comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// Opens a face once per clamped size and weight and keeps it until destruction; the returned
// pointer stays owned by the library.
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

// SDL_ttf reports the descent as a negative number below the baseline; the sign is flipped to
// match FontMetrics.
FontMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float FontLibrary::Kerning(char32_t previous, char32_t next, int pixelSize, bool bold) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Font(pixelSize, bold), previous, next));
}

const Glyph& FontLibrary::GetGlyph(char32_t codePoint, int pixelSize, bool bold) {
    // Clamped here as well as in Font, so that sizes 300 and 256 share one cache entry instead of
    // taking atlas room twice.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    GlyphKey key{codePoint, pixelSize, bold};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Render may empty glyphs_ while making room, so the new glyph is inserted only after it
    // returns. The reference handed out lasts until the next reset.
    Glyph glyph = Render(codePoint, pixelSize, bold);
    return glyphs_.emplace(key, glyph).first->second;
}

Glyph FontLibrary::Render(char32_t codePoint, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A failure gives a glyph with no advance and no size, and GetGlyph caches that result too.
    if (TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    // Blanks carry only an advance and take no atlas room.
    if (codePoint == ' ' || codePoint == '\t') return glyph;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of a pixel on any platform.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;

    // Crop to the inked pixels; the surface's top row is the ascent line.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // Starts as an inverted, empty box; x1 stays -1 when no pixel has ink, and the glyph then
    // keeps just its advance.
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
        // Reserve fails only at the maximum height. Everything is then dropped and packing
        // restarts from the first shelf.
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
        const float ascent = static_cast<float>(TTF_FontAscent(font));
        // Turns a row counted from the ascent line into one counted from the baseline: with ascent
        // 15 and first inked row 4, the offset is -11, eleven pixels above the baseline.
        glyph.offset = {static_cast<float>(minx), static_cast<float>(y0) - ascent};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.uvMin = {static_cast<float>(ax) / atlas_.width, static_cast<float>(ay) / atlas_.height};
        glyph.uvMax = {static_cast<float>(ax + w) / atlas_.width, static_cast<float>(ay + h) / atlas_.height};
    }
    SDL_FreeSurface(surface);
    return glyph;
}

// Hands out the top-left corner of a free area, with one empty texel after each glyph so filtering
// does not pick up a neighbour. A glyph 20 wide placed at x = 1 moves the next one to x = 22.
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
        for (int i = 0; i < 4; ++i) atlas_.pixels[i] = 255;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    // The tallest glyph decides where the next shelf starts.
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Forgets the glyphs and their pixels together, since a cached uv would otherwise point at cleared
// or reused texels. Packing restarts clear of the white corner texel. The generation tells layouts
// to rebuild, the version tells the renderer to upload.
void FontLibrary::ResetAtlas() {
    glyphs_.clear();
    std::fill(atlas_.pixels.begin(), atlas_.pixels.end(), 0);
    for (int i = 0; i < 4; ++i) atlas_.pixels[i] = 255;
    shelfX_ = 1;
    shelfY_ = 1 + 1;
    shelfHeight_ = 0;
    ++generation_;
    ++atlas_.version;
}

}  // namespace engine
