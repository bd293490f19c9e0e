/*
 * Turns collected triangles into a walkable navigation mesh with Recast, then answers
 * nearest-point and path queries on it through Detour. The geometry methods append ground and
 * obstacles to one shared vertex array; Build reads those arrays, voxelises them, traces polygons
 * and packs the result as a single Detour tile. FromTileData takes that tile and creates the mesh
 * and query objects which the query methods rely on. Failures while building are thrown as
 * NavMeshBuildError, while a query that finds nothing returns an empty path or a hit with found
 * unset. Area numbers run through it all: they are clamped to 0..15 on input, shifted by one for
 * Recast, and end as flag bits that an AreaMask is tested against.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>

#include "engine/nav/nav_internal.h"

namespace engine {

// ---- geometry ----

void NavMeshGeometry::AddGroundTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    // The array holds three floats per vertex, so 24 floats mean 8 vertices and the new triangle
    // gets indices 8, 9 and 10. Corners are not shared between triangles.
    int base = static_cast<int>(vertices_.size() / 3);
    for (const glm::vec3& v : {a, b, c}) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    groundTriangles_.insert(groundTriangles_.end(), {base, base + 1, base + 2});
    // One area per ground triangle, in the same order. The clamp (20 becomes 15, -1 becomes 0)
    // keeps the later shift 1u << area within the sixteen flag bits.
    groundAreas_.push_back(static_cast<unsigned char>(std::clamp(area, 0, NavAreaCount - 1)));
}

void NavMeshGeometry::AddGround(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, int area) {
    if (indices.size() % 3 != 0) throw NavMeshBuildError("navigation ground: index count is not a multiple of 3");
    // Every index is checked before anything is added, so a throw leaves the geometry as it was.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices.size()))
            throw NavMeshBuildError("navigation ground: index " + std::to_string(i) + " is out of range");
    for (std::size_t i = 0; i < indices.size(); i += 3)
        AddGroundTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], area);
}

// All twelve faces go in as ground; the slope test in Build later keeps just those that face up
// enough.
void NavMeshGeometry::AddGroundBox(const glm::mat4& transform, const glm::vec3& halfExtents, int area) {
    AddBox(transform, halfExtents, groundTriangles_, area, false);
}

void NavMeshGeometry::AddObstacleBox(const glm::mat4& transform, const glm::vec3& halfExtents) {
    // Must come before AddBox, which appends the eight corners: the current vertex count is the
    // index of the first of them.
    obstacleBoxes_.push_back(static_cast<int>(vertices_.size() / 3));
    AddBox(transform, halfExtents, obstacleTriangles_, 0, true);
}

void NavMeshGeometry::AddBox(const glm::mat4& transform, const glm::vec3& h, std::vector<int>& triangles, int area,
                             bool obstacle) {
    int base = static_cast<int>(vertices_.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sign on each axis: 1 for x, 2 for y, 4 for z. Corner 6 is
        // therefore (-x, +y, +z), and the four top corners are 2, 3, 6 and 7. The face table
        // depends on this numbering.
        glm::vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        glm::vec3 v = glm::vec3(transform * glm::vec4(local, 1.f));
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    // Counter-clockwise seen from outside, so the top faces up.
    static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (auto& f : faces) {
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
        // Obstacle triangles carry no area. Adding one here would shift groundAreas_ against
        // groundTriangles_, which Build reads by the same triangle number.
        if (!obstacle) groundAreas_.push_back(static_cast<unsigned char>(std::clamp(area, 0, NavAreaCount - 1)));
    }
}

// ---- building ----

NavMesh::Detour::~Detour() {
    // The query keeps a pointer to the mesh, so it is freed first. Either may still be null when
    // creation stopped half way.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Constructor and destructor are defined here because the header only forward-declares Detour, and
// unique_ptr needs the complete type to delete it.
NavMesh::NavMesh() : detour_(std::make_unique<Detour>()) {}
NavMesh::~NavMesh() = default;

namespace {

// Frees a Recast object on leaving the scope, so that a Require that throws half way through Build
// does not leak the earlier stages.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() { Free(p); }
};

void Require(bool ok, const char* what) {
    if (!ok) throw NavMeshBuildError(std::string("navigation mesh: ") + what);
}

// The outline of a solid box seen from above (the convex hull of its corners), each corner as
// x, y, z the way Recast takes a polygon.
std::vector<float> Footprint(const float* corners) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 8; ++i) points.emplace_back(corners[i * 3], corners[i * 3 + 2]);
    // Sorting by x, then z, is what lets the two passes below build the hull as a lower and an
    // upper chain.
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Cross product of o-a and o-b: its sign tells which way the corner bends. Zero means
    // collinear or repeated points, which the loops drop; an upright box has each outline point
    // twice and so ends with four corners.
    auto turn = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> hull(16);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Walks back from the second-last point. The limit `lower` stops this pass from removing
    // points of the finished first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    std::vector<float> outline;
    // The second chain ends on the starting point again, so the last hull entry is left out.
    for (std::size_t i = 0; i + 1 < k; ++i) outline.insert(outline.end(), {hull[i].x, 0.f, hull[i].y});
    return outline;
}

// Recast marks area 0 as "not walkable", so our area k travels as k + 1.
constexpr unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Require(g.HasGround(), "no walkable ground was given");
    rcContext context(false);
    const float* verts = g.vertices_.data();
    const int vertCount = static_cast<int>(g.vertices_.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // World sizes become whole voxels, rounded to the cautious side: height and radius up, climb
    // down. With the defaults, a radius of 0.5 / 0.3 = 1.67 becomes 2 cells and a climb of 0.45 /
    // 0.2 = 2.25 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is a side length in cells while Recast wants an area: 8 gives 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Detour polygons hold at most six vertices, so a larger value could not be loaded.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // Obstacles share the vertex array, so the bounds cover them as well as the ground.
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest ground
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    Require(cfg.width > 0 && cfg.height > 0, "the ground has no horizontal extent");

    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    Require(solid.p && rcCreateHeightfield(&context, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "out of memory for the height field");

    // Ground first: obstacles rasterised afterwards win the merged spans they cover.
    const int groundCount = static_cast<int>(g.groundTriangles_.size() / 3);
    std::vector<unsigned char> areas(groundCount, RC_NULL_AREA);
    // A unit normal's y is the cosine of the slope, so 45 degrees gives a threshold of about 0.707
    // and steeper triangles stay RC_NULL_AREA.
    const float walkableThreshold = std::cos(cfg.walkableSlopeAngle / 180.f * 3.14159265f);
    for (int i = 0; i < groundCount; ++i) {
        const int* t = &g.groundTriangles_[i * 3];
        glm::vec3 a(verts[t[0] * 3], verts[t[0] * 3 + 1], verts[t[0] * 3 + 2]);
        glm::vec3 b(verts[t[1] * 3], verts[t[1] * 3 + 1], verts[t[1] * 3 + 2]);
        glm::vec3 c(verts[t[2] * 3], verts[t[2] * 3 + 1], verts[t[2] * 3 + 2]);
        // Winding matters: (0,0,0), (0,0,1), (1,0,0) gives a normal of +y and can be walkable,
        // while the reverse order points down and never is. A triangle without surface has length
        // 0 and is skipped before the division.
        glm::vec3 n = glm::cross(b - a, c - a);
        float length = glm::length(n);
        if (length > 0 && n.y / length > walkableThreshold) areas[i] = RecastArea(g.groundAreas_[i]);
    }
    Require(rcRasterizeTriangles(&context, verts, vertCount, g.groundTriangles_.data(), areas.data(), groundCount,
                                 *solid.p, cfg.walkableClimb),
            "could not rasterise the ground");
    const int obstacleCount = static_cast<int>(g.obstacleTriangles_.size() / 3);
    if (obstacleCount > 0) {
        std::vector<unsigned char> none(obstacleCount, RC_NULL_AREA);
        Require(rcRasterizeTriangles(&context, verts, vertCount, g.obstacleTriangles_.data(), none.data(),
                                     obstacleCount, *solid.p, cfg.walkableClimb),
                "could not rasterise the obstacles");
    }

    // This filter can turn low unwalkable spans walkable again, so the ledge and headroom filters
    // run after it and still judge those spans.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid.p);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    Require(chf.p && rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p),
            "could not build the compact height field");
    // Recast sees a solid's faces only: the ground inside a big one (a building's box) would be an
    // island of walkable floor, which a walk aimed at the building then tries for ever to reach.
    for (int first : g.obstacleBoxes_) {
        const float* corners = verts + first * 3;
        // The transform may tilt the box, so any of the eight corners can be the lowest or
        // highest.
        float low = corners[1], high = corners[1];
        for (int i = 1; i < 8; ++i) low = std::min(low, corners[i * 3 + 1]), high = std::max(high, corners[i * 3 + 1]);
        const std::vector<float> outline = Footprint(corners);
        // Fewer than three outline corners (nine floats) enclose no area, as with a box flattened
        // to a line seen from above.
        if (outline.size() < 9) continue;
        // Starts one climb height below the box: with its base at 1.0 and a climb of 0.45, floor
        // from 0.55 upwards is blocked too. This has to precede the erosion, which then keeps the
        // agent radius from the filled boxes as from any other edge.
        rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3), low - s.agentMaxClimb, high,
                             RC_NULL_AREA, *chf.p);
    }
    Require(rcErodeWalkableArea(&context, cfg.walkableRadius, *chf.p), "could not erode the walkable area");
    // The region builder works from this distance field, so it must be computed first, and after
    // the erosion that changes the walkable area.
    Require(rcBuildDistanceField(&context, *chf.p), "could not build the distance field");
    Require(rcBuildRegions(&context, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea), "could not build regions");

    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    Require(contours.p && rcBuildContours(&context, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p),
            "could not trace contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    Require(pmesh.p && rcBuildPolyMesh(&context, *contours.p, cfg.maxVertsPerPoly, *pmesh.p),
            "could not build polygons");
    Require(pmesh.p->npolys > 0, "nothing walkable: the ground is too steep, too small or covered by obstacles");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    Require(dmesh.p && rcBuildPolyMeshDetail(&context, *pmesh.p, *chf.p, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *dmesh.p),
            "could not build the detail mesh");

    for (int i = 0; i < pmesh.p->npolys; ++i) {
        // Undoes the RecastArea shift and sets the flag bit which FilterFor tests: area 3 arrives
        // as 4, is stored as 3 and gets flag 8.
        int area = pmesh.p->areas[i] == RC_NULL_AREA ? 0 : pmesh.p->areas[i] - 1;
        pmesh.p->areas[i] = static_cast<unsigned char>(area);
        pmesh.p->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // Detour takes these three in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "too many vertices or polygons for one tile");
    // Ownership of the data passes on here, so Build does not free it, even when null comes back.
    auto nav = FromTileData(data, dataSize, s);
    Require(nav != nullptr, "Detour refused the mesh data");
    return nav;
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(unsigned char* data, int size, const NavMeshBuildSettings& s) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = s;
    nav->detour_->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes the mesh free the tile data on its own destruction. That holds only
    // once init has succeeded; on failure the data is still ours and is freed here.
    if (!nav->detour_->mesh || dtStatusFailed(nav->detour_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    nav->detour_->query = dtAllocNavMeshQuery();
    // 4096 is the limit of search nodes for one query. If this throws, the mesh and its tile data
    // go with `nav`.
    Require(nav->detour_->query && dtStatusSucceed(nav->detour_->query->init(nav->detour_->mesh, 4096)),
            "could not create the path query");
    return nav;
}

// ---- queries ----

NavMeshHit NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, AreaMask mask) const {
    NavMeshHit hit;
    hit.position = point;
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!(maxDistance > 0)) return hit;
    dtQueryFilter filter = FilterFor(mask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success even when no polygon lies in the box, leaving the reference 0, so
    // both are checked.
    if (dtStatusFailed(detour_->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || !ref) return hit;
    glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    float distance = glm::distance(p, point);
    // The search volume is a box, whose corners lie beyond maxDistance: at a distance of 1, a
    // point offset by 0.9 in both x and z is found but is 1.27 away, and is rejected.
    if (distance > maxDistance) return hit;
    hit.found = true;
    hit.position = p;
    hit.distance = distance;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(detour_->mesh->getTileAndPolyByRef(ref, &tile, &poly))) hit.area = poly->getArea();
    return hit;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, AreaMask mask) const {
    dtQueryFilter filter = FilterFor(mask);
    // Half-sizes of the search box: each end may lie up to 2 units sideways and 4 up or down from
    // the mesh, and is moved onto it.
    const float extents[3] = {2.f, 4.f, 2.f};
    dtPolyRef start = 0, end = 0;
    float startPos[3], endPos[3];
    detour_->query->findNearestPoly(&from.x, extents, &filter, &start, startPos);
    detour_->query->findNearestPoly(&to.x, extents, &filter, &end, endPos);
    // The references start at 0 and stay so when nothing is near, which stands in for checking the
    // status of both calls.
    if (!start || !end) return {};
    constexpr int MaxPolys = 512;
    dtPolyRef polys[MaxPolys];
    int polyCount = 0;
    detour_->query->findPath(start, end, startPos, endPos, &filter, polys, &polyCount, MaxPolys);
    if (polyCount == 0) return {};
    float target[3] = {endPos[0], endPos[1], endPos[2]};
    // The corridor stops short when the goal cannot be reached. The target then moves to the point
    // of the last polygon closest to the goal, so that it lies inside the corridor handed to
    // findStraightPath.
    if (polys[polyCount - 1] != end) detour_->query->closestPointOnPoly(polys[polyCount - 1], endPos, target, nullptr);
    float corners[MaxPolys * 3];
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, start and target included.
    detour_->query->findStraightPath(startPos, target, polys, polyCount, corners, nullptr, nullptr, &cornerCount, MaxPolys);
    std::vector<glm::vec3> path;
    for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh* mesh = detour_->mesh;
    int count = 0;
    // Counts over tile slots; a slot without a header holds no tile.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

}  // namespace engine
