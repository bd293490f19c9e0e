/*
 * Turns marked scene objects into a navigation mesh, keeps a Detour crowd on it and copies the
 * crowd's results back to the agents' objects each frame. Animate drives it: finished or requested
 * rebuilds come first, then Update places objects that code has moved, steps the crowd and lets
 * Observe write positions and path state. A mesh change goes through SetMesh, which drops the
 * crowd and makes a new one, so an agent's crowd index is good only until then. Agents are held by
 * plain pointer in one list, and a new crowd is filled from that list.
 */
#include "engine/nav/navigation.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/nav_internal.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {

// Closer than this to the end of its path, an agent without a stopping distance has arrived.
constexpr float ArriveDistance = 0.05f;
// Half the side of the box that RequestMove searches around a destination, so one up to 5 units
// off the mesh on each axis still finds a polygon.
constexpr float SnapDistance = 5.f;

float Distance(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// True while the crowd has taken a target but has no full path to it yet; the corners do not tell
// the remaining distance until this ends.
bool Planning(int targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Along the corners the crowd steers by; past the last known corner, a straight line.
float PathLength(const dtCrowdAgent& ag) {
    // With corners 3 and then 4 units on, the sum is 7. If the last one is not flagged as the end
    // and the target lies 10 beyond it, the result is 17.
    float length = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        length += Distance(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    bool reachesEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) length += Distance(from, ag.corridor.getTarget());
    return length;
}

// Turns about the vertical axis only, by at most degreesPerSecond * dt. At 360 degrees a second
// and a 1/60 s frame the step is 6 degrees, so a 90 degree turn slerps by 6/90 of the way.
void TurnTowards(Transform& t, const glm::vec3& velocity, float degreesPerSecond, float dt) {
    glm::vec3 flat(velocity.x, 0.f, velocity.z);
    // The squared length is compared, so below 0.1 units a second the heading is kept; normalizing
    // a near-zero velocity would give a random or undefined direction.
    if (glm::dot(flat, flat) < 0.01f) return;
    glm::quat target = glm::quatLookAt(glm::normalize(flat), glm::vec3(0.f, 1.f, 0.f));
    glm::quat current = t.Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from handing acos a value it answers with NaN.
    float cosHalf = std::min(1.f, std::abs(glm::dot(current, target)));
    float angle = glm::degrees(2.f * std::acos(cosHalf));
    float step = degreesPerSecond * dt;
    t.SetRotation(angle <= step || angle < 1e-3f ? target : glm::slerp(current, target, step / angle));
}

}  // namespace

// Owns the Detour crowd together with the limits it was made with, which Place compares against to
// decide when a larger one is needed.
struct Navigation::Crowd {
    dtCrowd* crowd = dtAllocCrowd();
    int capacity = 0;
    float maxRadius = 0;
    std::vector<AreaMask> filters;  // one query filter per distinct area mask
    ~Crowd() { dtFreeCrowd(crowd); }

    // Gives the filter slot for an area mask, adding one on first use. Slots are not given back
    // while the crowd lives; when they run out, further masks share slot 0, which RebuildCrowd has
    // set to AllAreas.
    int FilterFor(AreaMask mask) {
        auto it = std::find(filters.begin(), filters.end(), mask);
        if (it != filters.end()) return static_cast<int>(it - filters.begin());
        if (filters.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
        filters.push_back(mask);
        int slot = static_cast<int>(filters.size() - 1);
        crowd->getEditableFilter(slot)->setIncludeFlags(static_cast<unsigned short>(mask & AllAreas));
        return slot;
    }
};

Navigation::Navigation() = default;

// Agents are not owned and may outlive the system, so their pointer back to it is cleared.
Navigation::~Navigation() {
    for (auto* a : agents_) {
        a->nav_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

// The crowd goes before the mesh it was initialized on is freed. Every index is reset too, since
// it named a slot in that crowd. A null mesh leaves the system with neither mesh nor crowd.
void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh) {
    crowd_.reset();
    for (auto* a : agents_) a->crowdIndex_ = -1;
    mesh_ = std::move(mesh);
    if (mesh_) RebuildCrowd(crowd_ ? crowd_->capacity : 128, 2.f);
}

NavMeshGeometry Navigation::CollectGeometry(Scene& scene, std::uint32_t obstacleLayers) {
    NavMeshGeometry geometry;
    for (NavMeshSource* source : scene.FindComponents<NavMeshSource>()) {
        if (!source->IsActiveAndEnabled()) continue;
        const glm::mat4 world = source->GetTransform().WorldMatrix();
        // Explicit triangles win: the colliders of such an object are not looked at.
        if (!source->Indices().empty()) {
            std::vector<glm::vec3> vertices;
            for (const auto& v : source->Vertices()) vertices.push_back(glm::vec3(world * glm::vec4(v, 1.f)));
            if (source->role == NavRole::Ground) {
                geometry.AddGround(vertices, source->Indices(), source->area);
            } else {
                // Obstacle meshes count by their box: enough for carving, and always closed.
                glm::vec3 lo(1e30f), hi(-1e30f);
                // The box is taken in local space and then placed by the world matrix, so it turns
                // with the object. Vertices from (0,0,0) to (2,4,2) give centre (1,2,1) and half
                // extents (1,2,1).
                for (const auto& v : source->Vertices()) {
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                }
                geometry.AddObstacleBox(glm::translate(world, (lo + hi) * 0.5f), (hi - lo) * 0.5f);
            }
            continue;
        }
        for (Collider* c : source->GetObject().GetComponents<Collider>()) {
            if (!c->Enabled() || c->IsTrigger()) continue;
            glm::mat4 placed = glm::translate(world, c->Center());
            if (source->role == NavRole::Ground)
                geometry.AddGroundBox(placed, c->LocalExtents(), source->area);
            else
                geometry.AddObstacleBox(placed, c->LocalExtents());
        }
    }
    if (obstacleLayers == 0) return geometry;
    // Solids nobody marked: a moving body (one with a RigidBody) is never part of the ground's map.
    for (Collider* c : scene.FindComponents<Collider>()) {
        Object& object = c->GetObject();
        // The layer must be 0 to 31 because it becomes a shift of a 32-bit value, where a larger
        // or negative count is undefined.
        if (!c->IsActiveAndEnabled() || c->IsTrigger() || object.layer < 0 || object.layer >= 32) continue;
        if (!(obstacleLayers & (1u << object.layer))) continue;
        // Objects with a NavMeshSource were dealt with above. One whose source is switched off is
        // left out here too, rather than turning into an obstacle.
        if (object.GetComponent<RigidBody>() || object.GetComponent<NavMeshSource>()) continue;
        geometry.AddObstacleBox(glm::translate(object.GetTransform().WorldMatrix(), c->Center()), c->LocalExtents());
    }
    return geometry;
}

// Stores no recipe, so RequestRebuild and its background twin have an effect only once the other
// overload has run.
void Navigation::BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings) {
    SetMesh(NavMesh::Build(CollectGeometry(scene), settings));
}

void Navigation::BuildFromScene(Scene& scene, const SceneNavRecipe& recipe) {
    // A rebuild on its way was made from the scene before this one: it is let go.
    if (building_.valid()) building_.wait();
    building_ = {};
    recipe_ = recipe;
    hasRecipe_ = true;
    // Earlier requests are met by this build, which reads the scene as it is now.
    rebuildPending_ = rebuildNow_ = false;
    NavMeshGeometry geometry = CollectGeometry(scene, recipe.obstacleLayers);
    SetMesh(recipe.cacheFile.empty() ? NavMesh::Build(geometry, recipe.settings)
                                     : NavMesh::BuildCached(geometry, recipe.settings, recipe.cacheFile));
}

void Navigation::Rebuild(Scene& scene) {
    // Cleared before the build, so one that fails is not tried again each frame.
    rebuildNow_ = false;
    const std::filesystem::path& file = recipe_.rebuildCacheFile.empty() ? recipe_.cacheFile : recipe_.rebuildCacheFile;
    try {
        NavMeshGeometry geometry = CollectGeometry(scene, recipe_.obstacleLayers);
        // The mesh is built before SetMesh is entered; if building throws, the old mesh and crowd
        // are still whole and the count stays.
        SetMesh(file.empty() ? NavMesh::Build(geometry, recipe_.settings)
                             : NavMesh::BuildCached(geometry, recipe_.settings, file));
        ++rebuildCount_;
    } catch (const NavMeshBuildError& e) {
        DevLog(std::string("navigation: the mesh was not rebuilt: ") + e.what());
    }
}

void Navigation::StartRebuild(Scene& scene) {
    rebuildPending_ = false;
    buildingFrames_ = 1;  // this frame is the first of its kRebuildFrames
    // A copy, not a reference as in Rebuild, because the worker may still use it after recipe_ has
    // changed.
    const std::filesystem::path file = recipe_.rebuildCacheFile.empty() ? recipe_.cacheFile : recipe_.rebuildCacheFile;
    // The scene is read here, on the main thread; the worker has only its own copies.
    building_ = std::async(std::launch::async, [geometry = CollectGeometry(scene, recipe_.obstacleLayers),
                                                settings = recipe_.settings, file] {
        return file.empty() ? NavMesh::Build(geometry, settings) : NavMesh::BuildCached(geometry, settings, file);
    });
}

void Navigation::FinishRebuild() {
    try {
        // get() waits if the worker is not done, rethrows what it threw, and leaves building_
        // invalid, which lets Animate start the next rebuild.
        SetMesh(building_.get());
        ++rebuildCount_;
    } catch (const NavMeshBuildError& e) {
        DevLog(std::string("navigation: the mesh was not rebuilt: ") + e.what());
    }
}

NavMeshHit Navigation::SamplePosition(const glm::vec3& point, float maxDistance, AreaMask mask) const {
    if (!mesh_) return NavMeshHit{false, point, 0.f, 0};
    return mesh_->SamplePosition(point, maxDistance, mask);
}

// ---- the crowd ----

void Navigation::RebuildCrowd(int capacity, float maxRadius) {
    crowd_ = std::make_unique<Crowd>();
    crowd_->capacity = capacity;
    crowd_->maxRadius = maxRadius;
    crowd_->crowd->init(capacity, maxRadius, mesh_->Internals().mesh);
    // Avoidance samples fewer velocities than Detour's default (7 divisions, 5 refinements):
    // steering looks the same at walking speeds and costs a third.
    dtObstacleAvoidanceParams avoidance = *crowd_->crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->crowd->setObstacleAvoidanceParams(0, &avoidance);
    // Must be the first mask registered: this is what makes slot 0 the one for all areas.
    crowd_->FilterFor(AllAreas);
    for (auto* a : agents_) {
        a->crowdIndex_ = -1;
        Place(*a, a->GetTransform().Position() - glm::vec3(0.f, a->baseOffset, 0.f));
        if (a->hasDestination_) RequestMove(*a);
    }
}

void Navigation::Add(NavAgent& agent) {
    // Listed before it is placed, since Place may hand over to RebuildCrowd, which places only
    // listed agents.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    if (mesh_) Place(agent, agent.GetTransform().Position() - glm::vec3(0.f, agent.baseOffset, 0.f));
}

void Navigation::Remove(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

static dtCrowdAgentParams ParamsOf(const NavAgent& a, int filter) {
    dtCrowdAgentParams p{};
    p.radius = a.Radius();
    p.height = a.Height();
    p.maxAcceleration = a.Acceleration();
    p.maxSpeed = a.Speed();
    // Ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and walls,
    // and 15 units ahead when shortening its path.
    p.collisionQueryRange = a.Radius() * 12.f;
    p.pathOptimizationRange = a.Radius() * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 holds the avoidance settings that RebuildCrowd reduced.
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.f;
    p.queryFilterType = static_cast<unsigned char>(filter);
    return p;
}

// Gives the agent a new crowd slot at a position on the mesh, without baseOffset, and moves its
// object to where the crowd put it. The new slot has no target, so a caller that wants the agent
// to go on must call RequestMove.
void Navigation::Place(NavAgent& agent, const glm::vec3& position) {
    if (!mesh_) return;
    // The limit is raised by half again over the radius: an agent of radius 3 in a crowd made for
    // 2 leads to 4.5, so one of radius 4 later needs no new crowd.
    if (agent.Radius() > crowd_->maxRadius) return RebuildCrowd(crowd_->capacity, agent.Radius() * 1.5f);
    if (agent.crowdIndex_ >= 0) crowd_->crowd->removeAgent(agent.crowdIndex_);
    dtCrowdAgentParams params = ParamsOf(agent, crowd_->FilterFor(agent.Areas()));
    agent.crowdIndex_ = crowd_->crowd->addAgent(&position.x, &params);
    // A negative index means that the crowd is full; one twice the size is made, and this agent is
    // placed along with the rest.
    if (agent.crowdIndex_ < 0) return RebuildCrowd(crowd_->capacity * 2, crowd_->maxRadius);
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(agent.crowdIndex_);
    agent.velocity_ = glm::vec3(0.f);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // No mesh was near enough. The object stays put, and noting its position keeps Update from
        // trying again until something moves it.
        agent.placedAt_ = agent.GetTransform().Position();
        return;
    }
    agent.GetTransform().SetPosition(glm::vec3(ag->npos[0], ag->npos[1] + agent.baseOffset, ag->npos[2]));
    agent.placedAt_ = agent.GetTransform().Position();
}

void Navigation::PushParameters(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    // The new crowd reads every agent's parameters as it places them, so nothing is left to push.
    if (agent.Radius() > crowd_->maxRadius) return RebuildCrowd(crowd_->capacity, agent.Radius() * 1.5f);
    dtCrowdAgentParams params = ParamsOf(agent, crowd_->FilterFor(agent.Areas()));
    crowd_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool Navigation::AgentOnMesh(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(agent.crowdIndex_);
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool Navigation::AgentPlanning(const NavAgent& agent) const {
    if (!AgentOnMesh(agent)) return false;
    return Planning(crowd_->crowd->getAgent(agent.crowdIndex_)->targetState);
}

void Navigation::RequestMove(NavAgent& agent) {
    if (!AgentOnMesh(agent)) return;
    // Callers ask for any agent with a destination, so one that is paused or has arrived is held
    // still here instead of setting off again.
    if (agent.stopped_ || agent.arrived_) return Halt(agent);
    dtQueryFilter filter = FilterFor(agent.Areas());
    const float extents[3] = {SnapDistance, SnapDistance, SnapDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->Internals().query->findNearestPoly(&agent.destination_.x, extents, &filter, &ref, nearest);
    if (!ref) return;
    crowd_->crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest);
}

// A zero velocity request replaces the path target, and the agent brakes within its acceleration.
// Moving on takes a new RequestMove.
void Navigation::Halt(NavAgent& agent) {
    if (!AgentOnMesh(agent)) return;
    const float zero[3] = {0, 0, 0};
    crowd_->crowd->requestMoveVelocity(agent.crowdIndex_, zero);
}

void Navigation::Animate(Scene& scene) {
    if (rebuildNow_) {
        // Built now from the scene as it stands, which holds whatever the one on its way saw.
        if (building_.valid()) building_.wait();
        building_ = {};
        rebuildPending_ = false;
        Rebuild(scene);
    }
    // StartRebuild sets the count to 1 and later frames add to it, so the mesh is taken over on
    // the twelfth frame, counting the first. Finishing comes before starting, so a waiting request
    // can begin in the same frame.
    if (building_.valid() && ++buildingFrames_ >= kRebuildFrames) FinishRebuild();
    if (rebuildPending_ && !building_.valid()) StartRebuild(scene);
    Update(scene.Time().game.deltaTime);
}

void Navigation::Update(float dt) {
    if (!crowd_ || dt <= 0) return;
    // Agents whose objects were moved by code since the last update start from there.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        glm::vec3 now = a.GetTransform().Position();
        // placedAt_ is where this system last left the object; a gap of over a millimetre-sized
        // 0.001 units means that other code moved it.
        if (glm::distance(now, a.placedAt_) > 1e-3f) {
            Place(a, now - glm::vec3(0.f, a.baseOffset, 0.f));
            if (a.hasDestination_) RequestMove(a);
        }
    }
    crowd_->crowd->update(dt, nullptr);
    for (auto* a : agents_) Observe(*a, dt);
}

void Navigation::Observe(NavAgent& a, float dt) {
    if (!AgentOnMesh(a)) return;
    const dtCrowdAgent& ag = *crowd_->crowd->getAgent(a.crowdIndex_);
    Transform& t = a.GetTransform();
    t.SetPosition(glm::vec3(ag.npos[0], ag.npos[1] + a.baseOffset, ag.npos[2]));
    // Noted after the move, or the next Update would take the crowd's own step for one made by
    // other code.
    a.placedAt_ = t.Position();
    a.velocity_ = glm::vec3(ag.vel[0], ag.vel[1], ag.vel[2]);
    if (a.updateRotation) TurnTowards(t, a.velocity_, a.angularSpeed, dt);
    if (!a.hasDestination_) return;

    const glm::vec3 position(ag.npos[0], ag.npos[1], ag.npos[2]);
    if (a.arrived_) {
        // The path target is gone after Halt, so the distance is measured straight to the
        // destination.
        a.remaining_ = glm::distance(position, a.destination_);
        return;
    }
    if (a.stopped_) return;
    if (Planning(ag.targetState)) {
        a.remaining_ = glm::distance(position, a.destination_);
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        // The destination is dropped, so later crowd rebuilds and moves of the object do not ask
        // for the same path again.
        a.hasDestination_ = a.pathFound_ = false;
        a.remaining_ = 0;
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        a.pathFound_ = true;
        a.remaining_ = PathLength(ag);
        // A stopping distance of 0 arrives within 0.05 units, one of 1.5 within 1.5. The length is
        // measured along the path, so a goal just behind a wall does not count as reached.
        if (a.remaining_ <= std::max(a.stoppingDistance, ArriveDistance)) {
            a.arrived_ = true;
            Halt(a);
        }
    }
}

}  // namespace engine
