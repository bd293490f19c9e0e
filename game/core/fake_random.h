#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/core/scene_singleton.h"

namespace quorrin {

// A chance test with a guaranteed hit: at most 1/chance misses come in a row for one id.
class FakeRandom : public SceneSingleton<FakeRandom> {
public:
    static bool Test(const std::string& id, float chance);

private:
    std::unordered_map<std::string, std::uint32_t> randomTracker_;
};

}  // namespace quorrin
