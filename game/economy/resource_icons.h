#pragma once

namespace engine {
class IconAtlas;
}

namespace quorrin {

// The icons of the game's own resources (gold, flowers, ankhs, stones, gems, scrolls ...) and the names
// its texts use for them.
void RegisterGameIcons(engine::IconAtlas& atlas);
// One of those icons: present once they are registered.
inline constexpr const char* kGameIconProbe = "dates";

}  // namespace quorrin
