/*
 * Builds the missing-service error text from a type's runtime name, demangled when that succeeds.
 */
#include "game/core/scene_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace quorrin {

std::string MissingServiceMessage(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    const std::string ours = "quorrin::";
    // Searching from position 0 matches a prefix only: "quorrin::TimeManager" becomes
    // "TimeManager".
    if (name.rfind(ours, 0) == 0) name.erase(0, ours.size());
    return "No " + name + " in current scene";
}

}  // namespace quorrin
