#pragma once
// Private to engine/nav: the Detour side of the mesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh.h"

namespace engine {

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    ~Detour();
};

inline dtQueryFilter FilterFor(AreaMask mask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(mask & AllAreas));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace engine
