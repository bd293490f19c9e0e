#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Stable id of a name (FNV-1a, 32 bits), for animation parameters and material properties.
constexpr int NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
