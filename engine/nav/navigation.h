#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// How a mesh is made from the scene: every active NavMeshSource, and every solid static collider
// (enabled, not a trigger, on an object without a RigidBody) whose object is on one of
// `obstacleLayers` (a bit per layer). With a cache file, a scene laid out as before reads its mesh.
struct SceneNavRecipe {
    NavMeshBuildSettings settings;
    std::uint32_t obstacleLayers = 0;
    std::filesystem::path cacheFile;
    // Rebuilds during play keep their own file, so the launch's mesh and the one after the
    // first change do not push each other out.
    std::filesystem::path rebuildCacheFile;
};

// The navigation scene system: holds the mesh and the crowd of agents. The crowd moves once
// per frame, in the animation pass after routines, on game time (so a time scale of 0 stops
// every agent), and each agent's object is placed on the mesh at once.
class Navigation : public SceneSystem {
public:
    Navigation();
    ~Navigation() override;

    // Agents already enabled are placed on the new mesh.
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    const NavMesh* Mesh() const { return mesh_.get(); }
    // Builds from every active NavMeshSource in the scene and makes it the mesh.
    void BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings = {});
    // Builds now by the recipe and keeps it for RequestRebuild.
    void BuildFromScene(Scene& scene, const SceneNavRecipe& recipe);
    static NavMeshGeometry CollectGeometry(Scene& scene, std::uint32_t obstacleLayers = 0);
    // A solid appeared, changed or went: the mesh is built again by the last recipe before the
    // crowd next moves, so several changes in one frame cost one build. A build that fails
    // keeps the mesh there was.
    void RequestRebuild() { rebuildNow_ = hasRecipe_; }
    // The same for a change that may show in the map a little later (a building put up): the
    // build runs on a worker thread from the scene as it stands when the crowd next moves, and
    // its mesh takes over kRebuildFrames frames later (waiting for the worker then, if it is
    // slower), so it never holds up a frame on a machine that keeps up and a run turns out the
    // same every time. A request while a build is on its way starts another once that one is
    // in; a RequestRebuild meanwhile builds at once and drops the one on its way.
    static constexpr int kRebuildFrames = 12;
    void RequestRebuildInBackground() { rebuildPending_ = hasRecipe_; }
    bool RebuildPending() const { return rebuildNow_ || rebuildPending_ || building_.valid(); }
    int RebuildCount() const { return rebuildCount_; }

    // Not found when there is no mesh.
    NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, AreaMask mask = AllAreas) const;

    void Animate(Scene& scene) override;
    // Moves the crowd by `dt` seconds; Animate calls it with the frame's game time.
    void Update(float dt);

    std::size_t AgentCount() const { return agents_.size(); }

    // Called by agents.
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Place(NavAgent& agent, const glm::vec3& position);
    void RequestMove(NavAgent& agent);
    void Halt(NavAgent& agent);
    void PushParameters(NavAgent& agent);
    bool AgentOnMesh(const NavAgent& agent) const;
    bool AgentPlanning(const NavAgent& agent) const;

    struct Crowd;

private:
    void RebuildCrowd(int capacity, float maxRadius);
    void Rebuild(Scene& scene);
    void StartRebuild(Scene& scene);
    void FinishRebuild();
    void Observe(NavAgent& agent, float dt);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    std::vector<NavAgent*> agents_;
    SceneNavRecipe recipe_;
    bool hasRecipe_ = false;
    bool rebuildPending_ = false;  // in the background
    bool rebuildNow_ = false;
    int rebuildCount_ = 0;
    std::future<std::unique_ptr<NavMesh>> building_;  // a rebuild on the worker
    int buildingFrames_ = 0;                          // frames since it started
};

}  // namespace engine
