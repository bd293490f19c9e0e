#pragma once
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

class BossTrigger;

// The tuning of one boss creature, authored in data/bosses.json.
struct BossTuning {
    std::string id;           // also its template's name
    std::string displayName;  // what the boss panel and labels call it
    float speed = 3;
    float size = 1;
    float standoff = 0;  // how near a summoner comes to the player, across the ground
};

// The bosses, their helpers and the arena, built in code as low-poly figures in the game's warm
// palette, each with the motions its animator plays.
class BossLooks {
public:
    static engine::Object& Lich(engine::Scene& scene, engine::Object* parent, const BossTuning& tuning);
    static engine::Object& CactusBoss(engine::Scene& scene, engine::Object* parent, const BossTuning& tuning);
    static engine::Object& CactusMinion(engine::Scene& scene, engine::Object* parent, const BossTuning& tuning);
    static engine::Object& BattleBug(engine::Scene& scene, engine::Object* parent, const BossTuning& tuning);
    // A battle-bug nest: a scorched ring with smoke curling up from it.
    static engine::Object& Smoke(engine::Scene& scene, engine::Object* parent);
    // A glowing ring on the sand where a meteor will land in `seconds`.
    static engine::Object& StrikeMark(engine::Scene& scene, const glm::vec3& at, float seconds);
    // The arena: a ring of standing stones around the arena stone, a door to the village side, the
    // shield and the door's block (both down at rest).
    static BossTrigger& Arena(engine::Scene& scene, const glm::vec3& centre, float radius);
};

}  // namespace quorrin
