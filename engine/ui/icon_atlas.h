#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/draw_list.h"

namespace engine {

// A picture in an image: which image and which part of it.
struct UiSprite {
    const UiImage* image = nullptr;
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    glm::vec2 pixelSize{0, 0};
    explicit operator bool() const { return image != nullptr; }
    float Aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.f; }
};

// Draws one icon with signed-distance shapes, anti-aliased. Coordinates run from (0, 0) at the
// cell's top-left to (1, 1) at its bottom-right. A shape is a function returning the signed
// distance (negative inside) from a point, in the same units.
class IconCanvas {
public:
    using Shape = std::function<float(glm::vec2)>;

    IconCanvas(std::vector<glm::vec4>& pixels, int size) : pixels_(pixels), size_(size) {}

    void Fill(const Shape& shape, glm::vec4 color);
    // Fills with a vertical gradient from `top` to `bottom` over the shape's rows [y0, y1].
    void FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float y0, float y1);
    // Fill plus a darker outline of `width` around it: the standard look of our icons.
    void FillOutlined(const Shape& shape, glm::vec4 color, glm::vec4 outline, float width = 0.035f);
    void Stroke(const Shape& shape, float width, glm::vec4 color);

    // Shapes
    static Shape Circle(glm::vec2 centre, float radius);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
    static Shape Box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0);
    static Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
    static Shape Polygon(std::vector<glm::vec2> points);
    static Shape Star(glm::vec2 centre, float outer, float inner, int points);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Grow(Shape a, float by);

private:
    void Blend(int x, int y, glm::vec4 color, float coverage);
    float PixelWidth() const { return 1.f / static_cast<float>(size_); }
    std::vector<glm::vec4>& pixels_;
    int size_;
};

// The interface's icons, drawn in code into one atlas and found by name for <sprite name="…">
// and images. Built-in are the interface's plain glyphs: "heart", "star", "clock", "sword",
// "lock", "check", "cross", "arrow", plus "circle" and "white"; a program registers its own.
class IconAtlas {
public:
    using Painter = std::function<void(IconCanvas&)>;
    static constexpr int kCellSize = 96;

    IconAtlas();
    // Adds or replaces an icon. Painting waits until the pixels are wanted, so registering many
    // icons costs one paint of the atlas.
    void Register(const std::string& name, Painter painter);
    // Another name for an icon, as the game's texts call it.
    void RegisterAlias(const std::string& alias, const std::string& name) { aliases_[alias] = name; }
    bool Has(const std::string& name) const { return cells_.count(Resolve(name)) != 0; }
    // An empty sprite when the name is unknown. Its place in the atlas is known at once; the
    // pixels come with Image().
    UiSprite Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // The atlas, painted first if an icon changed since.
    const UiImage& Image() const;

private:
    void Paint() const;
    const std::string& Resolve(const std::string& name) const;
    std::map<std::string, std::string> aliases_;
    std::vector<std::pair<std::string, Painter>> painters_;
    std::map<std::string, int> cells_;
    mutable UiImage image_;
    mutable bool stale_ = true;
};

}  // namespace engine
