#pragma once
#include <cstddef>

#include "engine/core/component.h"

namespace quorrin {

// Marks a companion creature present in the world; the score board counts these.
class CompanionRoster : public engine::Component {
public:
    static std::size_t Count();
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::size_t& Present();
};

}  // namespace quorrin
