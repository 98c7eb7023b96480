#pragma once

// Private to platform/navigation: the Recast/Detour objects behind NavigationWorld.
// Nothing outside this folder includes it.

#include "platform/navigation/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <memory>

namespace Engine {

/// Tile layers are kept uncompressed: the stage is small and a copy is cheapest.
struct NavMeshLayerCopier final : dtTileCacheCompressor {
    int maxCompressedSize(const int aBufferSize) override { return aBufferSize; }
    dtStatus compress(const unsigned char* aBuffer, const int aBufferSize, unsigned char* aCompressed,
                      const int aMaxCompressedSize, int* aCompressedSize) override
    {
        if (aBufferSize > aMaxCompressedSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(aCompressed, aBuffer, static_cast<size_t>(aBufferSize));
        *aCompressedSize = aBufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* aCompressed, const int aCompressedSize, unsigned char* aBuffer,
                        const int aMaxBufferSize, int* aBufferSize) override
    {
        if (aCompressedSize > aMaxBufferSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(aBuffer, aCompressed, static_cast<size_t>(aCompressedSize));
        *aBufferSize = aCompressedSize;
        return DT_SUCCESS;
    }
};

/// Polygon flags of the navmesh; every walkable polygon carries `Walk`.
enum NavMeshPolyFlags : unsigned short { NavMeshPolyWalk = 1 };

/// Gives every walkable polygon of a rebuilt tile the walk flag the query filters need.
struct NavMeshPolyFlagger final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* aParams, unsigned char* aPolyAreas, unsigned short* aPolyFlags) override
    {
        for (int i = 0; i < aParams->polyCount; ++i)
            aPolyFlags[i] = aPolyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? NavMeshPolyWalk : 0;
    }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* aMesh) const { dtFreeNavMesh(aMesh); }
    void operator()(dtNavMeshQuery* aQuery) const { dtFreeNavMeshQuery(aQuery); }
    void operator()(dtTileCache* aCache) const { dtFreeTileCache(aCache); }
    void operator()(dtCrowd* aCrowd) const { dtFreeCrowd(aCrowd); }
};

/// Half size of the box searched for the mesh around a destination.
inline constexpr float kDestinationSearchDistance = 4.0f;
/// Half size of the box searched for the mesh around a warp target or a new agent.
inline constexpr float kPlacementSearchDistance = 2.0f;
/// Half size of the box searched for the mesh around an agent left off it by carving.
inline constexpr float kRescueSearchDistance = 8.0f;
/// Nodes of the path searches; bounds every query.
inline constexpr int kQueryNodes = 4096;
/// Longest straight path measured for remaining distances and path queries.
inline constexpr int kMaxStraightPath = 128;
/// Longest polygon corridor of a query path.
inline constexpr int kMaxQueryPolys = 512;

struct NavigationWorld::State {
    dtTileCacheAlloc allocator;
    NavMeshLayerCopier copier;
    NavMeshPolyFlagger flagger;
    std::unique_ptr<dtTileCache, NavMeshDeleter> tileCache;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    std::unique_ptr<dtCrowd, NavMeshDeleter> crowd;
    dtQueryFilter filter;
    float tileWorldSize = 0.0f;
    /// Scratch of the remaining-distance and path measures, reserved once.
    mutable float straightPath[kMaxStraightPath * 3] = {};
    mutable dtPolyRef queryPolys[kMaxQueryPolys] = {};

    [[nodiscard]] bool IsBuilt() const noexcept { return crowd != nullptr; }
    /// Nearest polygon and point within a box of half size aReach (vertical reach at
    /// least an agent height). False when none.
    bool FindNearest(const float* aPoint, float aReach, dtPolyRef& aRef, float* aNearest) const
    {
        if (!query)
            return false;
        const float extents[3] = {aReach, aReach < 2.0f ? 2.0f : aReach, aReach};
        aRef = 0;
        const dtStatus status = query->findNearestPoly(aPoint, extents, &filter, &aRef, aNearest);
        return dtStatusSucceed(status) && aRef != 0;
    }
};

} // namespace Engine
