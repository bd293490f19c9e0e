#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/palette.h"

namespace engine {
class IconAtlas;
}

namespace quorrin {

// The interface's look: warm desert colours, rounded panels, bold readable type. Screens are
// laid out in interface units (see InterfaceScale) and fit a canvas of 1024 x 600 units.
namespace UiStyle {

inline constexpr float kReferenceHeight = 720;

inline constexpr glm::vec4 kSand = palette::kParchment;
inline constexpr glm::vec4 kSandDark = palette::kParchmentDark;
inline constexpr glm::vec4 kEdge = palette::kEdge;
inline constexpr glm::vec4 kTerracotta = palette::kTerracotta;
inline constexpr glm::vec4 kSun = palette::kSun;
inline constexpr glm::vec4 kTurquoise = palette::kTurquoise;
inline constexpr glm::vec4 kInk = palette::kInk;
inline constexpr glm::vec4 kCream = palette::kCream;
inline constexpr glm::vec4 kShade = palette::kShade;

// A rounded panel: a dark edge with the sand fill inside, shrunk to fit its parent when it would
// not. Content goes under the returned widget; its "Fill" child is drawn first.
engine::Image& Panel(engine::Widget& parent, const std::string& name, glm::vec2 size,
                     glm::vec4 fill = kSand);
// A rounded button with a bold caption.
engine::Button& Button(engine::Widget& parent, const std::string& name, const std::string& caption,
                       glm::vec2 size, glm::vec4 colour = kSun);
// A round icon button with a small caption under the icon (the bottom menu).
engine::Button& IconButton(engine::Widget& parent, const std::string& name, const std::string& icon,
                           const std::string& caption, float size);
engine::Label& Text(engine::Widget& parent, const std::string& name, const std::string& text, float fontSize,
                    glm::vec4 colour = kInk, engine::HorizontalAlign align = engine::HorizontalAlign::Center);
engine::Image& Icon(engine::Widget& parent, const std::string& name, const std::string& icon, float size);
// The coloured band across the top of a window's panel, with its bold cream title.
struct Heading {
    engine::Image& band;
    engine::Label& title;
};
Heading HeadingBand(engine::Widget& panel, const std::string& titleName, const std::string& title, float height,
                    float fontSize, glm::vec4 colour = kTerracotta);
// A window's bold terracotta title across the top of a panel without a band: `height` tall, its
// top `top` below the panel's.
engine::Label& PanelTitle(engine::Widget& panel, const std::string& title, float fontSize, float height, float top);
// A fading group that fills its parent.
engine::FadeGroup& Group(engine::Widget& parent, const std::string& name);
// The group of a modal screen: starts faded out, over a shade that keeps presses off the world;
// while it is up, keyboard and controller focus stay among its buttons.
engine::FadeGroup& ModalGroup(engine::Widget& parent, const std::string& name);

// Icons the game's interface adds to the engine's set ("gear", "hammer", "backpack").
void RegisterIcons(engine::IconAtlas& icons);

}  // namespace UiStyle
}  // namespace quorrin
