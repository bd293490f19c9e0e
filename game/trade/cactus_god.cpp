/*
 * Runs the trade of cactus flowers for gold, from the tap to the coins on the ground.
 * CactusGod::Clicked opens the window, CactusGodUi prices the flowers on its slider, and Convert
 * takes them and calls RewardCutscene on the god found in the scene. RewardRoutine then starts the
 * hop and throws one RewardStep per frame. inCutscene_ is set for that whole routine and blocks
 * both a new window and a second reward. The window expects cactusFlower to be set between Build
 * and Start; without it the gold stays at 0 and Convert does nothing.
 */
#include "game/trade/cactus_god.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "game/economy/physics_tools.h"
#include "game/economy/resource_data.h"
#include "game/economy/resource_inventory.h"
#include "game/economy/world_item_references.h"
#include "game/effects/audio_creator.h"
#include "game/effects/particle_creator.h"
#include "game/ui/motion.h"
#include "game/ui/ui_element.h"
#include "game/ui/ui_factory.h"
#include "game/ui/ui_style.h"
#include "game/buildings/building_data.h"
#include "game/buildings/building_manager.h"

namespace quorrin {

// ---- the god's life ----

void CactusGodAnimation::SetTrigger(const std::string& trigger) {
    // Zero starts the hop, or restarts one under way; a negative jumpTime_ means the god stands on
    // the ground. Other triggers are ignored.
    if (trigger == Jump) jumpTime_ = 0;
}

void CactusGodAnimation::Update() {
    const float dt = GetScene().Time().game.deltaTime;
    swayTime_ += dt;
    float height = 0, lean = SwayDegrees * std::sin(swayTime_ * 1.4f);
    if (jumpTime_ >= 0) {
        jumpTime_ += dt;
        // p is the share of the hop done, capped at 1 so the last frame lands exactly at height 0.
        // The parabola 4p(1 - p) peaks halfway: 0.4 s into the 1.6 s hop the height is 1.2, at 0.8
        // s the full 1.6. The extra lean swings once to each side and is back near 0 on landing.
        const float p = std::min(jumpTime_ / JumpDuration, 1.f);
        height = JumpHeight * 4 * p * (1 - p);
        lean += 8 * std::sin(p * 6.2832f);
        if (p >= 1) jumpTime_ = -1;
    }
    for (auto& level : levels) {
        if (!level || !level->ActiveSelf()) continue;
        auto& t = level->GetTransform();
        t.localPosition = {0, height, 0};
        t.SetLocalEulerAngles({0, 0, lean});
    }
}

// ---- the god ----

bool CactusGod::Built() const { return cactusGod && BuildingManager::BuildingLevel(cactusGod->buildingId) >= 1; }

// While the god is still throwing, a new offering would only be swallowed (the throw in hand
// ignores a second one), so the window waits until the god is free again.
void CactusGod::Clicked() {
    if (!Built()) return UiFactory::CreateTemporaryText(NotBuiltText, RefusalSeconds);
    if (!PlayerClose()) return SayComeCloser();
    if (inCutscene_) return UiFactory::CreateTemporaryText(ThrowingText, RefusalSeconds);
    UiFactory::CreateCactusGod();
}

void CactusGod::RewardCutscene(std::int32_t amount) {
    if (inCutscene_) return;
    StartRoutine(RewardRoutine(amount));
}

void CactusGod::CreateItem(const std::string& templateName) {
    engine::Scene& scene = GetScene();
    if (!scene.Templates().Has(templateName)) return;
    engine::Object& item = scene.Instantiate(templateName);
    item.GetTransform().SetPosition(GetTransform().TransformPoint(ThrowPoint));
    PhysicsTools::RandomThrow(item, true, true, 1);
}

// Both piles can come out of one step. For amount 60 the first step throws a medium and a big pile
// while i goes 0, 9, 33, 34; the next two throw a medium pile each and leave i at 44 and 54. From
// there i moves by one per step, with only the ankh chance. The -1 in each jump leaves room for
// the closing ++i, which makes every step advance.
std::vector<CactusGod::Throw> CactusGod::RewardStep(std::int32_t& i, std::int32_t amount, bool ankhs,
                                                     engine::Random& random) {
    std::vector<Throw> thrown;
    if (i < amount - MediumPile) {
        thrown.push_back(Throw::MediumGold);
        i += MediumPile - 1;
    }
    if (i < amount - BigPile) {
        thrown.push_back(Throw::BigGold);
        i += BigPile - 1;
    }
    // The draw comes before the test of ankhs, so the stream moves on by one per step at any
    // level; in the other order && would skip it.
    if (random.Range(0, 100) < AnkhChance && ankhs) thrown.push_back(Throw::Ankh);
    ++i;
    return thrown;
}

engine::Routine CactusGod::RewardRoutine(std::int32_t amount) {
    inCutscene_ = true;
    const glm::vec3 at = GetTransform().Position();
    ParticleCreator::Upgrade(at);
    ParticleCreator::HugeSparkles(at);
    AudioCreator::CreateTemporarySound("chime", 0.5f);
    if (animator) animator->SetTrigger(CactusGodAnimation::Jump);
    co_await engine::WaitForSeconds(1);
    ParticleCreator::HugeSparkles(at);
    ParticleCreator::Upgrade(at);
    ParticleCreator::ConfettiExplosion(at);
    AudioCreator::CreateTemporarySound("coin_jingle", 0.5f);
    // Read once, after the opening second, so a level gained during the throw counts from the next
    // reward.
    const bool ankhs = cactusGod && BuildingManager::BuildingLevel(cactusGod->buildingId) >= 2;
    for (std::int32_t i = 0; i < amount;) {
        const auto& references = WorldItemReferences::Instance();
        for (Throw item : RewardStep(i, amount, ankhs, ankhRandom))
            CreateItem(item == Throw::MediumGold ? references.mediumGoldPrefab
                       : item == Throw::BigGold  ? references.bigGoldPrefab
                                                 : references.ankhPrefab);
        co_await engine::NextFrame();
    }
    inCutscene_ = false;
}

// ---- the offering window ----

std::string CactusGodUi::FormatNumber(float value) {
    // Whole numbers bypass %.7g, which would turn 12345678 into 1.234568e+07. The finiteness and
    // size tests keep the cast to long long in range; 2.5 goes on to the general format.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void CactusGodUi::Start() {
    if (IsClosing()) return;  // closed before its first frame: it never holds the time
    if (slider) {
        const float held = static_cast<float>(ResourceInventory::CountResources(
            ResourceStruct(cactusFlower ? cactusFlower->resourceName : std::string("Cactus Flower"))));
        slider->SetMaxValue(held);
        // Set before the listener exists and without notifying; the CalculateGold call further
        // down fills the texts and the button once for this starting value.
        slider->SetValueWithoutNotify(held / 2);
        sliderListener_ = slider->onValueChanged.Connect([this](float value) { CalculateGold(value); });
    }
    if (convertButton) convertListener_ = convertButton->onClick.Connect([this] { Convert(); });
    if (closeButton) closeListener_ = closeButton->onClick.Connect([this] { Close(); });
    CalculateGold(slider ? slider->Value() : 0);
    WindowUi::Start();
}

void CactusGodUi::CalculateGold(float sliderValue) {
    const float worth = cactusFlower ? static_cast<float>(cactusFlower->shopCost) : 0.f;
    const float gold = worth * sliderValue;
    if (goldAmount) goldAmount->SetText("Convert <sprite name=\"gold\">" + FormatNumber(gold));
    if (countSelected) countSelected->SetText(FormatNumber(sliderValue));
    // Cut to whole flowers just as in Convert, so the button is off where Convert would find
    // nothing to take.
    if (convertButton) convertButton->interactable = static_cast<std::int32_t>(sliderValue) > 0;
}

void CactusGodUi::Convert() {
    if (!slider || !cactusFlower || IsClosing()) return;
    const float value = slider->Value();
    const auto flowers = static_cast<std::int32_t>(value);
    if (flowers <= 0) return;
    Close();
    ResourceInventory::Remove(ResourceStruct(cactusFlower->resourceName), flowers);
    // 2147483520 is the largest float that still fits std::int32_t, so a huge offering is capped
    // there instead of overflowing the cast below.
    const float gold = std::min(value * static_cast<float>(cactusFlower->shopCost), 2147483520.f);
    const auto amount = static_cast<std::int32_t>(gold);
    if (auto* god = GetScene().FindComponent<CactusGod>()) god->RewardCutscene(amount);
}

engine::Object& CactusGodUi::Build(engine::Scene& scene, engine::Object* parent) {
    using namespace UiStyle;
    auto& object = scene.CreateObject("CactusGodUi", parent);
    auto& group = ModalGroup(UiElement::WidgetParentOf(scene, parent), "CactusGodUi");
    auto& box = Panel(group, "Panel", {560, 400});
    auto [band, heading] = HeadingBand(box, "Title", "The Cactus God", 70, 34, kTurquoise);

    auto& ask = Text(box, "Ask", "Offer your cactus flowers and the god will shower you with gold.", 24, kInk);
    ask.SetSize({480, 64});
    ask.rect.anchoredPosition = {0, 82};

    auto& flower = Icon(box, "Flower", "flower", 56);
    flower.rect.anchoredPosition = {-200, 12};
    auto& bar = box.Add<engine::Slider>("FlowerSlider");
    bar.SetSize({300, 34});
    bar.rect.anchoredPosition = {0, 12};
    bar.SetWholeNumbers(true);
    bar.fillColor = kSun;
    bar.trackColor = kSandDark;
    bar.handleColor = kTerracotta;
    auto& count = Text(box, "Count", "0", 32, kInk);
    count.bold = true;
    count.SetSize({80, 50});
    count.rect.anchoredPosition = {205, 12};

    // The caption starts empty because it doubles as goldAmount, which CalculateGold writes.
    auto& convert = Button(box, "Convert", "", {300, 66}, kSun);
    convert.rect.anchoredPosition = {0, -74};
    auto& close = Button(box, "Close", "Close", {180, 52}, kSandDark);
    close.rect.anchoredPosition = {0, -150};

    object.AddComponent<UiElement>(group, "CactusGodUi");
    auto& window = object.AddComponent<CactusGodUi>();
    window.canvas = &group;
    window.slider = &bar;
    window.countSelected = &count;
    window.goldAmount = &convert.Caption();
    window.convertButton = &convert;
    window.closeButton = &close;
    object.AddComponent<GameUi::ReactiveButton>(convert);
    object.AddComponent<GameUi::ReactiveButton>(close);
    return object;
}

}  // namespace quorrin
