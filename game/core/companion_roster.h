#pragma once
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace quorrin {

// Marks a companion creature present in the world; the score board counts these.
class CompanionRoster : public engine::Component {
public:
    // Raised whenever a companion arrives in the world or leaves it.
    static inline engine::Event<> onCountChange;

    static std::size_t Count();
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::size_t& Present();
};

}  // namespace quorrin
