/*
 * Turns the active quests into on-screen pointers once per frame. LateUpdate builds the widgets
 * when there are none yet, asks Read for a Reading of each active quest, and hands the readings in
 * order to Show, which switches a slot between floating marker and edge arrow. The readings stay
 * in readings_ until the next LateUpdate, and State and Follow work from that same list, so what
 * scripts see is what the last frame computed. Follow closes the loop by feeding the first
 * reading's screen direction back in as stick input, frame after frame.
 */
#include "game/quests/quest_compass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/state_value.h"
#include "engine/ui/ui_system.h"
#include "game/combat/combat_target_system.h"
#include "game/combat/player_controller.h"
#include "game/core/script_frames.h"
#include "game/core/time_manager.h"
#include "game/quests/quest_data.h"
#include "game/quests/quest_manager.h"
#include "game/quests/quest_waypoints.h"
#include "game/ui/ui_style.h"
#include "game/ui/world_labels.h"

namespace quorrin {

namespace {

constexpr float kMarkerLift = 2.6f;     // above the target's feet
constexpr float kMarkerSize = 58;
constexpr float kArrowSize = 62;
constexpr float kArrowsApart = 100;     // centre to centre, room for each arrow and its distance
constexpr float kReachDistance = 3.f;   // a follower has arrived this close to the target
constexpr float kDefaultFollowSeconds = 60;

// The quest's character name doubles as the icon name; a name the icon set lacks falls back to the
// star.
std::string IconOf(engine::UiSystem& ui, const QuestData& quest) {
    return ui.Icons().Has(quest.character) ? quest.character : "star";
}

// The point where a ray from `from` along `direction` leaves the rectangle [low, high].
glm::vec2 ToEdge(glm::vec2 from, glm::vec2 direction, glm::vec2 low, glm::vec2 high) {
    // The start must lie inside the rectangle, or the distance to a side could come out negative
    // and send the point backwards.
    from = glm::clamp(from, low, high);
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // The smaller distance wins, since that side is met first. With low (190, 205), high
        // (1730, 950), start (960, 540) and direction (0.6, 0.8), the right side is 1283 away and
        // the top 512.5, so the point is (1267.5, 950). Components within 1e-5 of zero are skipped
        // to avoid dividing by almost nothing.
        if (direction[axis] > 1e-5f) t = std::min(t, (high[axis] - from[axis]) / direction[axis]);
        if (direction[axis] < -1e-5f) t = std::min(t, (low[axis] - from[axis]) / direction[axis]);
    }
    // No side was met because the direction is practically zero: the clamped start itself is
    // returned.
    if (t == std::numeric_limits<float>::max()) t = 0;
    return from + direction * t;
}

// Quests that lie the same way would stack their arrows on one spot: a later arrow steps along
// the edge it stands on, to the nearest place clear of those already placed.
glm::vec2 ClearOf(glm::vec2 at, const std::vector<glm::vec2>& placed, glm::vec2 low, glm::vec2 high) {
    const auto clear = [&](glm::vec2 p) {
        // Strictly less, so two arrows exactly kArrowsApart from each other count as clear.
        return std::none_of(placed.begin(), placed.end(), [&](glm::vec2 q) { return glm::distance(p, q) < kArrowsApart; });
    };
    if (clear(at)) return at;
    // The half unit absorbs rounding from ToEdge. A corner counts as a side, so an arrow there
    // steps vertically.
    const bool onSide = at.x <= low.x + 0.5f || at.x >= high.x - 0.5f;
    const glm::vec2 along = onSide ? glm::vec2(0, 1) : glm::vec2(1, 0);
    // Steps go outward, plus before minus. If three arrows all want (1730, 540), the first stays,
    // the second moves to (1730, 640), and the third finds 640 taken and settles at (1730, 440).
    // Clamping can pull a step back to a corner, which is why the clamped point is the one tested.
    // When every step is taken the arrow stays where it was and overlaps.
    for (int k = 1; k <= static_cast<int>(QuestCompass::Slots); ++k)
        for (float sign : {1.f, -1.f}) {
            const glm::vec2 p = glm::clamp(at + along * (sign * static_cast<float>(k) * kArrowsApart), low, high);
            if (clear(p)) return p;
        }
    return at;
}

}  // namespace

void QuestCompass::Build() {
    auto* holder = WorldUi::Holder();
    // pointers_ stays empty here, so LateUpdate tries again next frame.
    if (!holder) return;
    using namespace UiStyle;
    for (std::size_t i = 0; i < Slots; ++i) {
        Pointer pointer;
        auto& marker = holder->Add<engine::Widget>("QuestMarker" + std::to_string(i + 1));
        marker.SetAnchor({0, 0});
        marker.SetSize({kMarkerSize, kMarkerSize});
        auto& point = Icon(marker, "Point", "arrow", 30);
        // Centred 33 units below the middle of a circle whose radius is 29, so the lower part of
        // the arrow sticks out beneath it.
        point.rect.anchoredPosition = {0, -kMarkerSize / 2 - 4};
        point.rect.rotation = -90;  // the arrow picture points right: turned to point down
        point.color = kEdge;
        point.raycastTarget = false;
        auto& rim = Icon(marker, "Rim", "circle", kMarkerSize);
        rim.color = kEdge;
        rim.raycastTarget = false;
        auto& fill = Icon(marker, "Fill", "circle", kMarkerSize - 8);
        fill.color = kSun;
        fill.raycastTarget = false;
        auto& icon = Icon(marker, "Icon", "star", 34);
        icon.raycastTarget = false;
        // Both widgets start hidden; Show turns on the one its reading calls for.
        marker.SetActive(false);

        auto& arrow = holder->Add<engine::Widget>("QuestArrow" + std::to_string(i + 1));
        arrow.SetAnchor({0, 0});
        arrow.SetSize({kArrowSize, kArrowSize});
        auto& tip = arrow.Add<engine::Widget>("Tip");
        tip.SetSize({40, 40});
        auto& tipIcon = Icon(tip, "Arrow", "arrow", 40);
        tipIcon.color = kTerracotta;
        tipIcon.raycastTarget = false;
        auto& arrowRim = Icon(arrow, "Rim", "circle", kArrowSize);
        arrowRim.color = kEdge;
        arrowRim.raycastTarget = false;
        auto& arrowFill = Icon(arrow, "Fill", "circle", kArrowSize - 8);
        arrowFill.color = kCream;
        arrowFill.raycastTarget = false;
        auto& arrowIcon = Icon(arrow, "Icon", "star", 36);
        arrowIcon.raycastTarget = false;
        auto& distance = Text(arrow, "Distance", "", 20, kInk);
        distance.SetSize({120, 26});
        distance.bold = true;
        distance.literal = true;
        arrow.SetActive(false);

        pointer.marker = &marker;
        pointer.markerIcon = &icon;
        pointer.arrow = &arrow;
        pointer.tip = &tip;
        pointer.arrowIcon = &arrowIcon;
        pointer.distance = &distance;
        pointers_.push_back(pointer);
    }
}

// Gives nothing when there is no UI system, no target, or no usable screen point for the player.
// Such a quest takes up no slot, and the next quest moves up into it.
std::optional<QuestCompass::Reading> QuestCompass::Read(const QuestData& quest) const {
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (!ui) return std::nullopt;
    const glm::vec3 player = PlayerController::Position();
    const std::optional<glm::vec3> target = QuestWaypoints::Nearest(GetScene(), quest, player);
    if (!target) return std::nullopt;
    Reading reading;
    reading.quest = &quest;
    reading.target = *target;
    // Measured along the ground, height left out: a target at (3, 5, 4) from a player at the
    // origin is 5 away.
    reading.distance = glm::length(glm::vec2(target->x - player.x, target->z - player.z));
    const auto from = ui->Project(player);
    // Projects the point where the marker floats rather than the target's feet, so onScreen tells
    // whether the marker itself would be seen.
    const auto to = ui->Project(*target + glm::vec3(0, kMarkerLift, 0));
    if (!from || !from->visible) return std::nullopt;
    const glm::vec2 here = ui->ScreenToCanvas(from->position);
    glm::vec2 toward;
    if (to && to->visible) {
        const glm::vec2 there = ui->ScreenToCanvas(to->position);
        toward = there - here;
        const glm::vec2 size = ui->CanvasSize();
        reading.onScreen = there.x >= 0 && there.y >= 0 && there.x <= size.x && there.y <= size.y;
    } else {
        // Behind the camera: the way along the ground, as the screen shows the ground near the player.
        const glm::vec3 step = player + glm::normalize(glm::vec3(target->x - player.x, 0, target->z - player.z));
        const auto ahead = ui->Project(step);
        if (!ahead || !ahead->visible) return std::nullopt;
        toward = ui->ScreenToCanvas(ahead->position) - here;
    }
    // When the two screen points practically coincide the direction stays zero; Show then uses
    // straight up, and Follow leaves the stick centred.
    if (glm::length(toward) > 1e-4f) reading.direction = glm::normalize(toward);
    return reading;
}

// Takes the reading by reference because it writes arrowAt back into readings_. An on-screen
// reading returns early, so it leaves arrowAt alone and reserves no place in arrowsPlaced.
void QuestCompass::Show(Pointer& pointer, Reading& reading, double time, std::vector<glm::vec2>& arrowsPlaced) {
    auto* ui = GetScene().GetSystem<engine::UiSystem>();
    if (!ui || !pointer.marker || !pointer.arrow) return;
    // Looked up on every call, because a slot belongs to a position in the list and may show
    // another quest than it did last frame.
    const std::string icon = IconOf(*ui, *reading.quest);
    pointer.marker->SetActive(reading.onScreen);
    pointer.arrow->SetActive(!reading.onScreen);
    if (reading.onScreen) {
        if (pointer.markerIcon) pointer.markerIcon->SetSprite(icon);
        // A gentle bob, so the eye finds it against the sand.
        const float bob = 0.25f * static_cast<float>(std::sin(time * 3.0));
        ui->PlaceAtWorldPoint(*pointer.marker, reading.target + glm::vec3(0, kMarkerLift + bob, 0));
        return;
    }
    if (pointer.arrowIcon) pointer.arrowIcon->SetSprite(icon);
    const glm::vec2 size = ui->CanvasSize();
    // The canvas's y runs upward, so the bottom inset belongs to low and the top inset to high. A
    // 1920 by 1080 canvas gives (190, 205) to (1730, 950).
    const glm::vec2 low{SideInset, BottomInset}, high = size - glm::vec2(SideInset, TopInset);
    glm::vec2 from = size / 2.f;
    if (auto player = ui->Project(PlayerController::Position()); player && player->visible)
        from = ui->ScreenToCanvas(player->position);
    const glm::vec2 direction = glm::length(reading.direction) > 0 ? reading.direction : glm::vec2(0, 1);
    reading.arrowAt = ClearOf(ToEdge(from, direction, low, high), arrowsPlaced, low, high);
    arrowsPlaced.push_back(reading.arrowAt);
    pointer.arrow->SetCanvasPosition(reading.arrowAt);
    if (pointer.tip) {
        // The arrow picture points right at rotation 0, so the angle can be used as it is: a
        // direction of (0, 1) gives 90.
        const float angle = glm::degrees(std::atan2(direction.y, direction.x));
        pointer.tip->rect.anchoredPosition = direction * (kArrowSize / 2 + 12);
        pointer.tip->rect.rotation = angle;
    }
    if (pointer.distance) {
        pointer.distance->SetText(std::to_string(static_cast<int>(std::lround(reading.distance))) + " m");
        // On the inner side, away from the tip and the edge it points past.
        const glm::vec2 inward = -direction;
        // The label is wider than it is tall, so it needs more room sideways: 65 units from the
        // centre for a horizontal direction, 47 for a vertical one.
        pointer.distance->rect.anchoredPosition = {inward.x * (kArrowSize / 2 + 34), inward.y * (kArrowSize / 2 + 16)};
    }
}

void QuestCompass::LateUpdate() {
    if (pointers_.empty()) Build();
    readings_.clear();
    // The order of the active quests decides the slots and also who keeps an undisturbed arrow
    // position, since later arrows make way for earlier ones.
    for (const QuestData* quest : QuestManager::ActiveQuests())
        if (quest)
            if (auto reading = Read(*quest)) readings_.push_back(*reading);
    const double time = GetScene().Time().real.time;
    std::vector<glm::vec2> arrowsPlaced;
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        if (i < readings_.size()) {
            Show(pointers_[i], readings_[i], time, arrowsPlaced);
        } else {
            // Slots without a reading must be hidden explicitly, or they would keep showing the
            // pointer of a quest that has dropped out.
            if (pointers_[i].marker) pointers_[i].marker->SetActive(false);
            if (pointers_[i].arrow) pointers_[i].arrow->SetActive(false);
        }
    }
}

engine::StateValue QuestCompass::State() {
    engine::StateValue list = engine::StateValue::Array();
    QuestCompass* compass = Find();
    // Without a compass scripts get an empty array, the same answer as when no quest has a
    // reading.
    if (!compass) return list;
    for (const Reading& reading : compass->Readings()) {
        engine::StateValue entry = engine::StateValue::Object();
        entry["quest"] = reading.quest->id;
        entry["pointer"] = reading.onScreen ? "marker" : "arrow";
        entry["x"] = reading.target.x;
        entry["z"] = reading.target.z;
        entry["dx"] = reading.direction.x;
        entry["dy"] = reading.direction.y;
        entry["distance"] = reading.distance;
        list.Push(entry);
    }
    return list;
}

// Runs the game's frames itself and returns when the walk ends. Reaching the target, a fight and a
// pause all end it normally, so a caller that needs to know which must check; bad arguments, a
// missing player or running out of time throw.
void QuestCompass::Follow(engine::Scene& scene, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string what, secondsText, extra;
    words >> what >> secondsText >> extra;
    if (what != "marker" || !extra.empty()) throw std::runtime_error("follow needs: follow marker [SECONDS]");
    float seconds = kDefaultFollowSeconds;
    if (!secondsText.empty()) {
        std::size_t used = 0;
        try {
            seconds = std::stof(secondsText, &used);
        } catch (const std::exception&) {
            // The text is not empty here, so a count of 0 cannot match its length and the check
            // below reports the error.
            used = 0;
        }
        // stof alone would also accept signs, exponents, hexadecimal and "inf"; the character
        // check limits the text to digits and dots.
        if (used != secondsText.size() || !(seconds > 0) || secondsText.find_first_not_of("0123456789.") != std::string::npos)
            throw std::runtime_error("follow: the seconds must be a plain positive number, not '" + secondsText + "'");
    }
    if (!Exists() || !PlayerController::Exists()) throw std::runtime_error("follow: there is no player in the world");
    auto& input = scene.GetInput();
    const double start = scene.Time().game.time;
    // A second limit, in frames, so the loop still ends if game time stops advancing: 60 seconds
    // allow 3660 frames.
    int frames = static_cast<int>(seconds * 60) + 60;
    while (true) {
        if (CombatTargetSystem::InCombat() || TimeManager::IsPaused()) break;
        const auto& readings = Instance().Readings();
        if (!readings.empty() && readings.front().distance < kReachDistance) break;
        if (scene.Time().game.time - start > seconds || --frames < 0) {
            // The stick has to be released before throwing, or the player would go on walking
            // after the script failed.
            input.SetStick({0, 0});
            throw std::runtime_error("follow: the marker's target was not reached within " + secondsText +
                                     (secondsText.empty() ? "60" : "") + " game seconds");
        }
        // The stick's up is the screen's up: the way the pointer shows is the way to push.
        input.SetStick(readings.empty() ? glm::vec2(0) : readings.front().direction);
        ScriptFrames::Run(scene);
        // The frame just run may have removed the compass, and the next pass calls Instance()
        // again.
        if (!Exists()) break;
    }
    input.SetStick({0, 0});
}

}  // namespace quorrin
