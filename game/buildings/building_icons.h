#pragma once

namespace engine {
class IconAtlas;
}

namespace quorrin {

// The pictures of the village buildings the architect's cards and popups show.
void RegisterBuildingIcons(engine::IconAtlas& atlas);
// One of them: present once they are registered.
inline constexpr const char* kBuildingIconProbe = "building_cactus_farm";

}  // namespace quorrin
