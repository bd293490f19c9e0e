#pragma once
#include <cstdint>

namespace engine {

// A set of object layers (Object::layer, 0..31), one bit each.
using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr int LayerCount = 32;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Whether a query reports trigger volumes.
enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
