/*
 * Copies the state of Tobbins and camels into the world record and puts it back. Entries are
 * matched to living creatures by friendName or camel id, so those must stay the same between Keep
 * and Restore. Restore places followers and mounts the rider relative to the player, so the player
 * must already be in place.
 */
#include "game/companions/companion_record.h"

#include <glm/geometric.hpp>

#include "game/combat/player_controller.h"
#include "game/ui/waiting_ui.h"

namespace quorrin::CompanionRecord {

namespace {

// Followers come back a couple of steps behind the player, side by side.
constexpr float kFollowBehind = 2.4f;
constexpr float kFollowApart = 1.2f;

// An enabled navigation agent is warped along with the transform so that the two agree on where
// the companion is.
void MoveTo(Friend& companion, const glm::vec3& place) {
    companion.GetTransform().SetPosition(place);
    if (companion.navAgent && companion.navAgent->Enabled()) companion.navAgent->Warp(place);
}

void RestoreTobbin(Friend& companion, const WorldRecord::Tobbin& entry, int followerIndex) {
    if (entry.waiting) {
        MoveTo(companion, {entry.x, entry.y, entry.z});
        companion.state = Friend::State::Wait;
        // The handle is overwritten on the next line, so an older marker must be hidden while it
        // can still be reached.
        if (companion.waitingUi) companion.waitingUi->Hide();
        companion.waitingUi = WaitingUiCreator::Create(companion.GetObject(), {0, Friend::WaitingMarkerHeight, 0});
        return;
    }
    companion.state = Friend::State::Follow;
    const auto& player = PlayerController::Instance().GetTransform();
    glm::vec3 back = player.Rotation() * glm::vec3(0, 0, -1);
    glm::vec3 side = player.Rotation() * glm::vec3(1, 0, 0);
    // Dropping the vertical part keeps the offsets level, so followers arrive at the player's own
    // height.
    back.y = side.y = 0;
    // Followers 0, 1 and 2 land at -1.2, 0 and 1.2 across; index 3 wraps round to -1.2 again.
    const float across = (static_cast<float>(followerIndex % 3) - 1.f) * kFollowApart;
    MoveTo(companion, player.Position() + back * kFollowBehind + side * across);
}

}  // namespace

// Entries are appended and the record is not cleared first. Idle Tobbins get no entry, so Restore
// leaves them as the world built them, and only waiting ones store a position, since followers are
// placed from the player.
void Keep(const std::vector<engine::Handle<Friend>>& friends, const std::vector<engine::Handle<Camel>>& camels,
          WorldRecord& record) {
    for (const auto& handle : friends) {
        const Friend* companion = handle.Get();
        if (!companion || companion->state == Friend::State::Idle) continue;
        WorldRecord::Tobbin entry{companion->friendName, companion->state == Friend::State::Wait};
        if (entry.waiting) {
            const glm::vec3 at = companion->GetTransform().Position();
            entry.x = at.x, entry.y = at.y, entry.z = at.z;
        }
        record.tobbins.push_back(entry);
    }
    for (const auto& handle : camels) {
        const Camel* camel = handle.Get();
        if (!camel) continue;
        // A ridden camel is wherever its rider is.
        const bool ridden = camel->Ridden();
        const glm::vec3 at = ridden ? PlayerController::Position() : camel->GetTransform().Position();
        record.camels.push_back({camel->CamelId(), at.x, at.y, at.z, camel->GetTransform().EulerAngles().y, ridden});
    }
}

std::size_t Restore(const std::vector<engine::Handle<Friend>>& friends, const std::vector<engine::Handle<Camel>>& camels,
                    const WorldRecord& record) {
    std::size_t leftOut = 0;
    int followers = 0;
    for (const auto& entry : record.tobbins) {
        Friend* found = nullptr;
        for (const auto& handle : friends)
            if (Friend* companion = handle.Get(); companion && companion->friendName == entry.tobbin) found = companion;
        if (!found) {
            ++leftOut;
            continue;
        }
        // Only followers that were found advance the counter: a waiting entry followed by two
        // followers gives them slots 0 and 1, so a missing Tobbin leaves no gap in the row.
        RestoreTobbin(*found, entry, entry.waiting ? 0 : followers++);
    }
    for (const auto& entry : record.camels) {
        Camel* found = nullptr;
        for (const auto& handle : camels)
            if (Camel* camel = handle.Get(); camel && camel->CamelId() == entry.camel) found = camel;
        if (!found) {
            ++leftOut;
            continue;
        }
        found->GetTransform().SetPosition({entry.x, entry.y, entry.z});
        found->GetTransform().SetEulerAngles({0, entry.facing, 0});
        // Brought level with the new place so that the jump from the old one does not remain as a
        // difference between the two.
        found->previousPosition = found->GetTransform().Position();
        // Only a named camel is ridden; the player is back in the saddle where the run starts.
        if (entry.ridden && found->Named()) found->Mount();
    }
    return leftOut;
}

}  // namespace quorrin::CompanionRecord
