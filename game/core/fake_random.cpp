/*
 * Rolls a chance per id and forces a hit once that id's run of misses reaches a limit.
 */
#include "game/core/fake_random.h"

#include <cmath>
#include <limits>

#include "engine/core/scene.h"

namespace quorrin {

bool FakeRandom::Test(const std::string& id, float chance) {
    auto& self = Instance();
    // A chance of 0.25 gives 4, so after four misses in a row the fifth test hits.
    double inverse = chance > 0 ? std::floor(1.0 / chance) : static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    auto threshold = static_cast<std::uint32_t>(std::min(inverse, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
    std::uint32_t& misses = self.randomTracker_[id];
    bool hit = misses >= threshold || self.GetScene().GetRandom().Value() < chance;
    misses = hit ? 0 : misses + 1;
    return hit;
}

}  // namespace quorrin
