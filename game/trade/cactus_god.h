#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/tappable.h"
#include "game/villagers/npc.h"
#include "game/ui/window_ui.h"

namespace quorrin {

class BuildingData;
class ResourceData;

// The god's life: a slow sway while it waits and a hop when it is pleased. It moves whichever
// of its building's level models is shown; the "Jump" trigger starts the hop.
class CactusGodAnimation : public engine::Component {
public:
    static constexpr const char* Jump = "Jump";
    static constexpr float JumpDuration = 1.6f;  // still in the air as the first coins fly
    static constexpr float JumpHeight = 1.6f;
    static constexpr float SwayDegrees = 2.5f;

    std::vector<engine::Handle<engine::Object>> levels;

    void SetTrigger(const std::string& trigger);
    bool Jumping() const { return jumpTime_ >= 0; }

    void Update() override;

private:
    float swayTime_ = 0;
    float jumpTime_ = -1;
};

// The cactus god of the village: once built it takes cactus flowers for gold. It hops,
// sparkles and throws the gold out as coin piles to pick up, and from its second level each
// step of the throw may give an ankh too.
class CactusGod : public Npc {
public:
    // Worth of the two coin piles it throws.
    static constexpr std::int32_t MediumPile = 10;
    // What a tap it cannot answer yet says.
    static constexpr const char* NotBuiltText = "The cactus god waits for its temple: the architect can raise it";
    static constexpr const char* ThrowingText = "The cactus god is still handing out its gifts";
    static constexpr float RefusalSeconds = 3;
    static constexpr std::int32_t BigPile = 25;
    static constexpr int AnkhChance = 30;  // in 100, from the second level on
    // Where the throw starts, on the god's site: a unit up, in front of even the highest
    // level's steps, so no coin lands on the temple's roof.
    static constexpr glm::vec3 ThrowPoint{0, 1, 3.6f};

    engine::Handle<CactusGodAnimation> animator;
    const BuildingData* cactusGod = nullptr;
    bool inCutscene_ = false;
    // The ankh draws come from a stream of their own, so the way the coins tumble never
    // changes which steps give an ankh.
    engine::Random ankhRandom;

    CactusGod() { preventSpinning = true; }

    void Clicked() override;
    // Ignored while a reward is being handed out (the flowers already taken stay taken).
    void RewardCutscene(std::int32_t amount);
    void CreateItem(const std::string& templateName);
    bool Built() const;

    enum class Throw { MediumGold, BigGold, Ankh };
    // One step of the throw for `amount` gold, from counter `i`: what to throw, in order; `i`
    // moves on past what was thrown and the step's ankh chance.
    static std::vector<Throw> RewardStep(std::int32_t& i, std::int32_t amount, bool ankhs, engine::Random& random);

private:
    engine::Routine RewardRoutine(std::int32_t amount);
};

// A tap on the god's model reaches the god.
class CactusGodAltar : public Tappable {
public:
    engine::Handle<CactusGod> god;
    void Clicked() override {
        if (god) god->Clicked();
    }
};

// The offering window: a slider of flowers and the gold they bring, on the convert button.
class CactusGodUi : public WindowUi {
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Label> countSelected, goldAmount;
    engine::Handle<engine::Button> convertButton, closeButton;
    const ResourceData* cactusFlower = nullptr;

    void CalculateGold(float sliderValue);
    // Bound to the convert button.
    void Convert();

    // The general number format: up to seven significant digits, whole numbers bare.
    static std::string FormatNumber(float value);

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Connection sliderListener_, convertListener_, closeListener_;
};

}  // namespace quorrin
