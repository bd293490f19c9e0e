#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Navigation areas 0..15, one bit each; area 0 is plain walkable ground.
using AreaMask = std::uint32_t;
constexpr AreaMask AllAreas = 0xFFFFu;
constexpr int NavAreaCount = 16;

struct NavMeshBuildSettings {
    float cellSize = 0.3f;     // horizontal voxel size
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;  // walls and obstacles are kept this far from the mesh edge
    float agentHeight = 2.f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.f;  // degrees
    float regionMinSize = 8.f;   // in cells, per side
    float regionMergeSize = 20.f;
    float edgeMaxLength = 12.f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;  // in cells
    float detailSampleMaxError = 1.f;  // in cell heights
};

// Triangles to build a mesh from: walkable ground (flat enough parts become the mesh) and
// obstacles (never walkable; the mesh keeps the agent radius away from them).
class NavMeshGeometry {
public:
    void AddGroundTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area = 0);
    void AddGround(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, int area = 0);
    // A box of half-size `halfExtents` placed by `transform` (scale included).
    void AddGroundBox(const glm::mat4& transform, const glm::vec3& halfExtents, int area = 0);
    void AddObstacleBox(const glm::mat4& transform, const glm::vec3& halfExtents);

    bool HasGround() const { return !groundTriangles_.empty(); }

private:
    friend class NavMesh;
    void AddBox(const glm::mat4& transform, const glm::vec3& halfExtents, std::vector<int>& triangles, int area,
                bool obstacle);

    std::vector<float> vertices_;  // xyz
    std::vector<int> groundTriangles_;
    std::vector<unsigned char> groundAreas_;
    std::vector<int> obstacleTriangles_;
    // The first of each obstacle box's eight corners in vertices_: the solid is filled, not
    // only its faces, so no ground inside it counts as walkable.
    std::vector<int> obstacleBoxes_;
};

class NavMeshBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NavMeshHit {
    bool found = false;
    glm::vec3 position{0.f};  // the nearest point on the mesh; the query point when none was found
    float distance = 0.f;
    int area = 0;
};

// A navigation mesh built with Recast and queried with Detour.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Throws NavMeshBuildError with the reason when nothing walkable comes out.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    // The same mesh, read from `cacheFile` when that holds one built from exactly this geometry
    // and these settings (a hash of both is its key). A missing, stale or damaged file — one
    // that fails its checksum or whose mesh does not hold together — is never used: the mesh
    // is built and the file rewritten. A file that cannot be written only costs a build later.
    static std::unique_ptr<NavMesh> BuildCached(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                                const std::filesystem::path& cacheFile);
    bool FromCache() const { return fromCache_; }

    // The nearest point on the mesh within `maxDistance` of `point`, on the areas in `mask`.
    NavMeshHit SamplePosition(const glm::vec3& point, float maxDistance, AreaMask mask = AllAreas) const;
    // Corner points of the shortest path, start and end included; empty when no path exists.
    // A goal that cannot be reached gives the path to the nearest reachable point.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to, AreaMask mask = AllAreas) const;

    int PolygonCount() const;
    const NavMeshBuildSettings& Settings() const { return settings_; }

    struct Detour;
    Detour& Internals() const { return *detour_; }

private:
    NavMesh();
    // Takes Detour tile data (allocated with dtAlloc) and owns it; null when Detour refuses it.
    static std::unique_ptr<NavMesh> FromTileData(unsigned char* data, int size, const NavMeshBuildSettings& settings);
    static std::uint64_t InputKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    std::unique_ptr<Detour> detour_;
    NavMeshBuildSettings settings_;
    bool fromCache_ = false;
};

}  // namespace engine
