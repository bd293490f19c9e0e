#pragma once
#include <cstdint>

namespace engine {

// A fresh id for a UiImage, unique in the process, for the renderer's texture cache.
std::uint32_t NextUiImageId();

}  // namespace engine
