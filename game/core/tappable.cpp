/*
 * Finds a tap target by object name first and by class name second. The class name comes from
 * run-time type information, so a derived class has nothing to register.
 */
#include "game/core/tappable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>

#include <glm/geometric.hpp>

namespace quorrin {

std::string Tappable::ClassName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle returns memory from malloc, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : mangled;
    auto colon = full.rfind("::");
    // "quorrin::ScoreBoard" becomes "ScoreBoard"; the 2 skips both colons.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

engine::Object* Tappable::FindNamedOrNearest(const engine::Scene& scene, const std::string& name) {
    if (engine::Object* named = scene.FindObject(name)) return named;
    const engine::Object* player = scene.FindObject("Player");
    const glm::vec3 from = player ? player->GetTransform().Position() : glm::vec3(0.f);
    engine::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Tappable* thing : scene.FindComponents<Tappable>()) {
        if (thing->ClassName() != name) continue;
        float d = glm::distance(from, thing->GetTransform().Position());
        // Strictly less, so of two equally near things the first one met stays chosen.
        if (d < best) best = d, nearest = &thing->GetObject();
    }
    return nearest;
}

}  // namespace quorrin
