// Keeping a built mesh in a file, so a world whose layout did not change skips the build.
#include <cmath>
#include <cstring>
#include <system_error>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"
#include "engine/core/text_escape.h"
#include "engine/nav/nav_internal.h"

namespace engine {

namespace {

// Cache files begin with this, then the input key, the payload size and its checksum.
constexpr char kMagic[8] = {'Q', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
constexpr std::uint32_t kFormat = 2;  // 2: solids filled, not only their faces
// Far above any mesh the game builds (about 100 KiB), far below what would strain memory.
constexpr std::size_t kMaxCacheBytes = 64u << 20;

// Written and read as raw memory, so numbers are in the machine's own byte order. The fields add
// up to 32 bytes with no padding between them.
struct CacheHeader {
    char magic[8];
    std::uint32_t format;
    std::uint32_t size;
    std::uint64_t key;
    std::uint64_t checksum;
};

// FNV-1a over bytes: cheap, and a change of any input byte changes the key.
struct Hasher {
    std::uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's bytes, so T must have no padding, whose contents are not fixed.
        Bytes(&v, sizeof v);
    }
    template <class T>
    void Vector(const std::vector<T>& v) {
        // The length goes in first, so {1, 2} followed by {3} feeds in different bytes from {1}
        // followed by {2, 3}.
        Value(v.size());
        Bytes(v.data(), v.size() * sizeof(T));
    }
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Hasher h;
    h.Bytes(data, size);
    return h.value;
}

// Rounds up to a multiple of 4, as Detour pads the sections of a tile: 5 becomes 8 and 8 stays 8.
int Align4(int x) { return (x + 3) & ~3; }

// Whether tile data read from a file is a mesh Detour can use without reading out of bounds:
// counts that add up to the size, and every index inside what it indexes.
bool Sound(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    // Copied rather than cast, which makes no demand on the alignment of data.
    std::memcpy(&header, data, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount};
    // Capping each count at 1048576 before the sizes are computed keeps the int arithmetic below
    // from overflowing.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return false;
    // Build makes one detail mesh per polygon and no off-mesh connections. The loop below relies
    // on the equal counts when it indexes details by polygon number.
    if (header.polyCount == 0 || header.offMeshConCount != 0 || header.detailMeshCount != header.polyCount)
        return false;
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(header.bmin[axis]) || !std::isfinite(header.bmax[axis]) || header.bmin[axis] > header.bmax[axis])
            return false;

    // Section sizes in the order Detour lays them out. They must add up to exactly the payload
    // size, which is what lets the copies below run without further length checks.
    const int headerSize = Align4(sizeof(dtMeshHeader));
    const int vertsSize = Align4(sizeof(float) * 3 * header.vertCount);
    const int polysSize = Align4(sizeof(dtPoly) * header.polyCount);
    const int linksSize = Align4(sizeof(dtLink) * header.maxLinkCount);
    const int detailMeshesSize = Align4(sizeof(dtPolyDetail) * header.detailMeshCount);
    const int detailVertsSize = Align4(sizeof(float) * 3 * header.detailVertCount);
    const int detailTrisSize = Align4(4 * header.detailTriCount);
    const int bvTreeSize = Align4(sizeof(dtBVNode) * header.bvNodeCount);
    const std::size_t expected = static_cast<std::size_t>(headerSize) + vertsSize + polysSize + linksSize +
                                 detailMeshesSize + detailVertsSize + detailTrisSize + bvTreeSize;
    if (expected != size) return false;

    // Steps through the sections in file order. Vertices are passed over because they hold
    // coordinates, not indices, and links because Detour rebuilds them when the tile is added.
    const unsigned char* at = data + headerSize + vertsSize;
    std::vector<dtPoly> polys(header.polyCount);
    std::memcpy(polys.data(), at, sizeof(dtPoly) * polys.size());
    at += polysSize + linksSize;
    std::vector<dtPolyDetail> details(header.detailMeshCount);
    std::memcpy(details.data(), at, sizeof(dtPolyDetail) * details.size());
    at += detailMeshesSize + detailVertsSize;
    const unsigned char* tris = at;
    at += detailTrisSize;
    std::vector<dtBVNode> nodes(header.bvNodeCount);
    std::memcpy(nodes.data(), at, sizeof(dtBVNode) * nodes.size());

    for (int i = 0; i < header.polyCount; ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= header.vertCount) return false;
            // Neighbour values count from 1, with 0 for none, so with 10 polygons 10 is still
            // valid. Values with the external-link bit mark tile borders and hold no polygon
            // index.
            if (!(p.neis[j] & DT_EXT_LINK) && p.neis[j] > header.polyCount) return false;
        }
        const dtPolyDetail& d = details[i];
        // The sums are 64-bit so that a huge base cannot wrap round and pass.
        if (static_cast<std::uint64_t>(d.vertBase) + d.vertCount > static_cast<std::uint64_t>(header.detailVertCount) ||
            static_cast<std::uint64_t>(d.triBase) + d.triCount > static_cast<std::uint64_t>(header.detailTriCount))
            return false;
        // A triangle takes 4 bytes: three corner indices and a flag byte. Corners below
        // p.vertCount are the polygon's own, the rest its detail vertices; with 4 and 2 of them, 0
        // to 5 are valid.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(d.triBase + t) * 4 + k] >= p.vertCount + d.vertCount) return false;
    }
    // A leaf holds a polygon index; a negative value is the number of nodes to jump when a branch
    // is missed.
    for (const dtBVNode& n : nodes)
        if (n.i >= header.polyCount || -n.i > header.bvNodeCount) return false;
    return true;
}

// The cache is only a cache: whatever stands in its place (a folder, a pipe, a link to a device,
// a huge or unreadable file) reads as nothing, in bounded time and memory, and is built again.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    try {
        BoundedRead file = ReadFileBounded(path, kMaxCacheBytes);
        if (file.outcome == BoundedRead::Outcome::Read) return std::move(file.bytes);
        if (file.outcome != BoundedRead::Outcome::Missing)
            DevLog("navigation cache: " + EscapeInvalidUtf8(path.string()) + " is not a cache file; building again");
    } catch (const FileReadError& e) {
        DevLog(std::string("navigation cache: ") + e.what() + "; building again");
    }
    return {};
}

// Through a temporary of its own, so a pipe or a link left where the file goes is replaced, not
// written through.
void WriteFile(const std::filesystem::path& path, const CacheHeader& header, const unsigned char* data) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::vector<std::uint8_t> bytes(sizeof header + header.size);
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, data, header.size);
    try {
        ReplaceFileDurably(path, bytes);
    } catch (const FileError& e) {
        DevLog(std::string("navigation cache: ") + e.what());
    }
}

}  // namespace

std::uint64_t NavMesh::InputKey(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Hasher h;
    h.Value(kFormat);
    // What the file holds is Detour's own layout: another layout is another key.
    h.Value(DT_NAVMESH_VERSION);
    for (std::size_t size : {sizeof(dtMeshHeader), sizeof(dtPoly), sizeof(dtLink), sizeof(dtPolyDetail), sizeof(dtBVNode)})
        h.Value(size);
    // A setting added to the struct must be listed here too, or changing it would still load the
    // mesh built with the old value.
    const float settings[] = {s.cellSize,       s.cellHeight,       s.agentRadius,        s.agentHeight,
                              s.agentMaxClimb,  s.agentMaxSlope,    s.regionMinSize,      s.regionMergeSize,
                              s.edgeMaxLength,  s.edgeMaxError,     s.detailSampleDistance, s.detailSampleMaxError};
    h.Bytes(settings, sizeof settings);
    h.Vector(g.vertices_);
    h.Vector(g.groundTriangles_);
    h.Vector(g.groundAreas_);
    h.Vector(g.obstacleTriangles_);
    return h.value;
}

std::unique_ptr<NavMesh> NavMesh::BuildCached(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              const std::filesystem::path& cacheFile) {
    const std::uint64_t key = InputKey(geometry, settings);
    if (std::vector<unsigned char> file = ReadFile(cacheFile); file.size() > sizeof(CacheHeader)) {
        CacheHeader header;
        std::memcpy(&header, file.data(), sizeof header);
        const unsigned char* payload = file.data() + sizeof header;
        const std::size_t payloadSize = file.size() - sizeof header;
        // The cheap tests come first, and Checksum runs only on a payload of the stated length. It
        // catches damage; Sound catches bytes that match their checksum yet form no usable mesh.
        if (std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.format == kFormat && header.key == key &&
            header.size == payloadSize && header.checksum == Checksum(payload, payloadSize) &&
            Sound(payload, payloadSize)) {
            // The payload needs its own dtAlloc block because Detour will release it with dtFree,
            // while the vector frees its own memory.
            auto data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(payloadSize), DT_ALLOC_PERM));
            std::memcpy(data, payload, payloadSize);
            if (auto mesh = FromTileData(data, static_cast<int>(payloadSize), settings)) {
                mesh->fromCache_ = true;
                return mesh;
            }
        }
        DevLog("navigation cache: " + cacheFile.string() + " is stale or damaged; building again");
    }
    auto mesh = Build(geometry, settings);
    // Build makes a single tile, so tile 0 is the whole mesh. The cast selects the const getTile,
    // which is the public overload.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh->detour_->mesh)->getTile(0);
    CacheHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.size = static_cast<std::uint32_t>(tile->dataSize);
    header.key = key;
    header.checksum = Checksum(tile->data, static_cast<std::size_t>(tile->dataSize));
    // A failed write is only logged, and the mesh is returned all the same.
    WriteFile(cacheFile, header, tile->data);
    return mesh;
}

}  // namespace engine
