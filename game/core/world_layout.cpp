/*
 * Turns the authored node into a WorldLayout, checking values as they are read. The ground size
 * comes first because it limits the bounds, and the bounds come next because each position after
 * them is checked against them. A fault is reported on the node that holds it, so the message can
 * point at the field.
 */
#include "game/core/world_layout.h"

#include <cmath>

namespace quorrin {

namespace {
using engine::DataNode;

// Only x and z are limited, each on its own, so the allowed area is a square and any height
// passes. Just the position is tested: a wide dune near the border may still reach past it.
glm::vec3 Inside(const DataNode& n, float bounds) {
    glm::vec3 p = n.Vec3();
    if (std::abs(p.x) > bounds || std::abs(p.z) > bounds) n.Fail("lies outside the world's bounds");
    return p;
}

glm::vec3 PositiveSize(const DataNode& n) {
    glm::vec3 s = n.Vec3();
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) n.Fail("must be positive on every axis");
    return s;
}
}  // namespace

WorldLayout WorldLayout::Read(const DataNode& n) {
    WorldLayout w;
    w.groundSize = n["ground"]["size"].FloatAtLeast(50);
    w.groundColour = n["ground"]["colour"].Colour();
    w.bounds = n["bounds"].FloatAtLeast(20);
    // Bounds count from the origin to one side while the ground size is the full width, hence the
    // half: a ground of 300 allows bounds up to 150.
    if (w.bounds > w.groundSize / 2) n["bounds"].Fail("reaches past the ground");
    w.playerStart = Inside(n["playerStart"], w.bounds);

    const DataNode village = n["village"];
    w.villageCenter = Inside(village["center"], w.bounds);
    w.villageRadius = village["radius"].FloatAtLeast(4);
    w.well = Inside(village["well"], w.bounds);
    for (const auto& h : village["houses"].Items())
        w.houses.push_back({Inside(h["position"], w.bounds), PositiveSize(h["size"]), h["turn"].Float()});
    for (const auto& p : village["palms"].Items())
        w.palms.push_back({Inside(p["position"], w.bounds), p["height"].FloatAtLeast(1)});

    for (const auto& d : n["dunes"].Items())
        w.dunes.push_back({Inside(d["position"], w.bounds), d["radius"].FloatAtLeast(1), d["height"].FloatAtLeast(0.2f),
                           d["turn"].Float()});
    for (const auto& r : n["rocks"].Items())
        w.rocks.push_back({Inside(r["position"], w.bounds), PositiveSize(r["size"]), r["turn"].Float()});
    for (const auto& c : n["cacti"].Items())
        w.cacti.push_back({Inside(c["position"], w.bounds), c["height"].FloatAtLeast(0.5f), c["arms"].IntBetween(0, 4),
                           c["turn"].Float()});
    return w;
}

}  // namespace quorrin
