/*
 * Turns source boxes into a Detour tile cache, navmesh, query and crowd, either by voxelising them
 * or from layers saved earlier. Both entry points first empty the shared NavigationWorld::State,
 * then PrepareGrid makes the box meshes, the tile grid and the empty cache and mesh.
 * BuildNavMeshTiles fills the cache through RasterizeTile, while LoadNavMeshTiles fills it with
 * saved layers that pass IsSoundLayer. FinishMesh then builds the mesh tiles from the cache and
 * sets up the crowd last, as that needs a finished mesh. A false return leaves the state empty,
 * with the reason in aError.
 */
#include "platform/navigation/NavMeshTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Engine {
namespace {

/// Faces of a box over its corners (bit 0: +x, bit 1: +y, bit 2: +z), two triangles each.
constexpr int kBoxTriangles[12][3] = {
    {0, 2, 6}, {0, 6, 4}, // -x
    {1, 5, 7}, {1, 7, 3}, // +x
    {0, 4, 5}, {0, 5, 1}, // -y
    {2, 3, 7}, {2, 7, 6}, // +y
    {0, 1, 3}, {0, 3, 2}, // -z
    {4, 6, 7}, {4, 7, 5}, // +z
};

/// One source box as Recast triangles, with the world bounds used to skip far tiles.
struct SourceMesh {
    float vertices[8 * 3];
    int triangles[12 * 3];
    unsigned char areas[12];
    float boundsMin[3];
    float boundsMax[3];
};

// One deleter for the three Recast types; the pointer type picks the overload. It lets
// RasterizeTile return early at any step without leaking a field.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* aField) const { rcFreeHeightField(aField); }
    void operator()(rcCompactHeightfield* aField) const { rcFreeCompactHeightfield(aField); }
    void operator()(rcHeightfieldLayerSet* aSet) const { rcFreeHeightfieldLayerSet(aSet); }
};

/// Areas follow the outward normal of each face, so winding does not matter: ground
/// faces flatter than the slope limit are walkable, everything else (and every face of
/// an obstacle) is solid.
SourceMesh MakeSourceMesh(const NavMeshSource& aSource, float aMaxSlopeDegrees, float aCellHeight)
{
    SourceMesh mesh{};
    Vector3 corners[8];
    aSource.Corners(corners);
    Vector3 middle;
    // One eighth of each corner adds up to the middle of the box, which tells below which side of
    // a face is outside.
    for (const Vector3& corner : corners)
        middle += corner * 0.125f;
    for (int i = 0; i < 8; ++i) {
        mesh.vertices[i * 3 + 0] = corners[i].x;
        // A hair lower, so a surface at a whole number of cells rounds to that cell and
        // not, by float error, to the one above.
        mesh.vertices[i * 3 + 1] = corners[i].y - aCellHeight * 0.01f;
        mesh.vertices[i * 3 + 2] = corners[i].z;
    }
    rcCalcBounds(mesh.vertices, 8, mesh.boundsMin, mesh.boundsMax);
    // The factor turns degrees into radians. A face's upward normal component is the cosine of its
    // slope, so a limit of 45 gives 0.707: a 30 degree face (0.866) is walkable and a 60 degree
    // one (0.5) is not.
    const float walkableCosine = std::cos(aMaxSlopeDegrees * 0.017453292f);
    for (int t = 0; t < 12; ++t) {
        const Vector3& a = corners[kBoxTriangles[t][0]];
        const Vector3& b = corners[kBoxTriangles[t][1]];
        const Vector3& c = corners[kBoxTriangles[t][2]];
        Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        // The line from the box's middle to the face's centre points outward, so a normal against
        // it is turned round. This keeps the top face pointing up when a negative scale mirrors
        // the box and reverses its winding.
        if (Vector3::Dot(normal, (a + b + c) / 3.0f - middle) < 0.0f)
            normal = -normal;
        const bool isGround = aSource.kind == NavMeshSourceKind::WalkableSurface;
        // Solid faces are still voxelised with the null area, which is how they take up space and
        // block headroom. Undersides of ground boxes have a negative normal.y and so fail the test
        // for slope limits below 90.
        mesh.areas[t] = isGround && normal.y > walkableCosine ? RC_WALKABLE_AREA : RC_NULL_AREA;
        for (int k = 0; k < 3; ++k)
            mesh.triangles[t * 3 + k] = kBoxTriangles[t][k];
    }
    return mesh;
}

// The ground's world bounds cut into tilesX by tilesZ tiles. The config is a template in cells
// that all tiles share; RasterizeTile copies it and fills in the bounds of its own tile.
struct TileGrid {
    float boundsMin[3];
    float boundsMax[3];
    int tilesX = 0;
    int tilesZ = 0;
    rcConfig config{};
};

/// The grid covers the walkable sources; obstacles only matter where there is ground.
bool MakeGrid(const std::vector<SourceMesh>& aMeshes, const std::vector<NavMeshSource>& aSources,
              const NavMeshBuildSettings& aSettings, TileGrid& aGrid)
{
    bool hasGround = false;
    for (size_t i = 0; i < aMeshes.size(); ++i) {
        if (aSources[i].kind != NavMeshSourceKind::WalkableSurface)
            continue;
        // The bounds hold no values until the first walkable source sets them; later ones only
        // widen them.
        if (!hasGround) {
            dtVcopy(aGrid.boundsMin, aMeshes[i].boundsMin);
            dtVcopy(aGrid.boundsMax, aMeshes[i].boundsMax);
        }
        dtVmin(aGrid.boundsMin, aMeshes[i].boundsMin);
        dtVmax(aGrid.boundsMax, aMeshes[i].boundsMax);
        hasGround = true;
    }
    if (!hasGround)
        return false;
    // Leaves one agent height above the highest ground, so an obstacle hanging there still falls
    // inside the voxel field and can block it.
    aGrid.boundsMax[1] += aSettings.agentHeight;

    rcConfig& config = aGrid.config;
    config.cs = aSettings.cellSize;
    config.ch = aSettings.cellHeight;
    config.walkableSlopeAngle = aSettings.agentMaxSlope;
    // Rounding leans towards the stricter side: height and radius go up, climb goes down. The
    // defaults give 20 cells of height, 4 of climb and 4 of radius, so the 0.5 m radius becomes
    // 0.6 m on the grid.
    config.walkableHeight = static_cast<int>(std::ceil(aSettings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(aSettings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(aSettings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Each tile is voxelised with this margin so that filtering and erosion at its edge see the
    // geometry next door. Without it every tile seam would be treated like the edge of the ground.
    config.borderSize = config.walkableRadius + 3;
    // Layers store their size in a byte, border included.
    config.tileSize = std::clamp(aSettings.tileSize, 16, 255 - 2 * config.borderSize);
    // With the defaults the border is 7 cells, so tileSize may go up to 241 and stays 48, and the
    // voxel field is 48 + 14 = 62 cells wide.
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;

    int cellsX = 0;
    int cellsZ = 0;
    rcCalcGridSize(aGrid.boundsMin, aGrid.boundsMax, config.cs, &cellsX, &cellsZ);
    // Rounds up so a partly filled last tile is kept: 100 m at 0.15 m is 667 cells, and (667 + 47)
    // / 48 gives 14 tiles. Ground too small to fill a cell gives 0 tiles and makes this return
    // false.
    aGrid.tilesX = (cellsX + config.tileSize - 1) / config.tileSize;
    aGrid.tilesZ = (cellsZ + config.tileSize - 1) / config.tileSize;
    return aGrid.tilesX > 0 && aGrid.tilesZ > 0;
}

bool InitMeshes(const TileGrid& aGrid, const NavMeshBuildSettings& aSettings, NavigationWorld::State& aState,
                std::string& aError)
{
    const rcConfig& config = aGrid.config;
    const int layers = std::max(1, aSettings.maxLayersPerTile);
    // The cache counts each layer as a tile: 14 x 14 tiles with 4 layers make 784 slots, shared by
    // the whole grid.
    const int maxTiles = aGrid.tilesX * aGrid.tilesZ * layers;

    dtTileCacheParams cacheParams{};
    // The cache and the navmesh below get the same origin and tile width, so tile x, z of one lies
    // exactly over tile x, z of the other.
    dtVcopy(cacheParams.orig, aGrid.boundsMin);
    cacheParams.cs = config.cs;
    cacheParams.ch = config.ch;
    cacheParams.width = config.tileSize;
    cacheParams.height = config.tileSize;
    // These three are in metres, unlike the fields of the same names in rcConfig, which are in
    // cells.
    cacheParams.walkableHeight = aSettings.agentHeight;
    cacheParams.walkableRadius = aSettings.agentRadius;
    cacheParams.walkableClimb = aSettings.agentMaxClimb;
    cacheParams.maxSimplificationError = config.maxSimplificationError;
    cacheParams.maxTiles = maxTiles;
    cacheParams.maxObstacles = std::max(1, aSettings.maxObstacles);
    // The cache keeps pointers to the allocator, copier and flagger, so those members of aState
    // must outlive it.
    aState.tileCache.reset(dtAllocTileCache());
    if (!aState.tileCache || dtStatusFailed(aState.tileCache->init(&cacheParams, &aState.allocator, &aState.copier, &aState.flagger))) {
        aError = "the tile cache could not be set up";
        return false;
    }

    // 22 bits of a polygon reference split between tiles and polygons per tile.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(maxTiles)))), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, aGrid.boundsMin);
    meshParams.tileWidth = static_cast<float>(config.tileSize) * config.cs;
    meshParams.tileHeight = meshParams.tileWidth;
    // For 784 slots the next power of two is 1024, so 10 bits go to tiles and 12 are left for 4096
    // polygons per tile. The cap of 14 tile bits always leaves at least 8 bits, or 256 polygons.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    aState.navMesh.reset(dtAllocNavMesh());
    if (!aState.navMesh || dtStatusFailed(aState.navMesh->init(&meshParams))) {
        aError = "the navmesh could not be set up";
        return false;
    }
    aState.tileWorldSize = meshParams.tileWidth;
    return true;
}

/// Voxelises one tile and stores its walkable layers in the tile cache.
bool RasterizeTile(int aTileX, int aTileZ, const TileGrid& aGrid, const std::vector<SourceMesh>& aMeshes,
                   NavigationWorld::State& aState, rcContext& aContext, int& aLayerCount,
                   std::vector<NavMeshLayerBlob>* aRecordedLayers)
{
    rcConfig config = aGrid.config;
    const float tileWorld = static_cast<float>(config.tileSize) * config.cs;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    // The tile's own square grown by the border on each side. With the defaults, tile 0 runs from
    // 1.05 m before the grid's origin to 8.25 m after it, which is 9.3 m or 62 cells.
    config.bmin[0] = aGrid.boundsMin[0] + static_cast<float>(aTileX) * tileWorld - border;
    config.bmin[1] = aGrid.boundsMin[1];
    config.bmin[2] = aGrid.boundsMin[2] + static_cast<float>(aTileZ) * tileWorld - border;
    config.bmax[0] = aGrid.boundsMin[0] + static_cast<float>(aTileX + 1) * tileWorld + border;
    config.bmax[1] = aGrid.boundsMax[1];
    config.bmax[2] = aGrid.boundsMin[2] + static_cast<float>(aTileZ + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&aContext, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return false;
    for (const SourceMesh& mesh : aMeshes) {
        // Only x and z are compared, since every tile spans the full height of the grid. A box
        // that merely touches the edge is kept.
        if (mesh.boundsMin[0] > config.bmax[0] || mesh.boundsMax[0] < config.bmin[0] || mesh.boundsMin[2] > config.bmax[2] ||
            mesh.boundsMax[2] < config.bmin[2])
            continue;
        // The last argument is the merge threshold: where spans overlap and their tops differ by
        // no more than the climb, the walkable area wins over the solid one.
        if (!rcRasterizeTriangles(&aContext, mesh.vertices, 8, mesh.triangles, mesh.areas, 12, *solid, config.walkableClimb))
            return false;
    }
    // The order of the filters matters. This one can make a solid top walkable when it is within a
    // climb of walkable ground below it, such as a kerb of up to 4 cells; the two after it only
    // take walkable area away, so they must also see what it added.
    rcFilterLowHangingWalkableObstacles(&aContext, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&aContext, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&aContext, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&aContext, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return false;
    // The compact field holds all that later steps need, so the larger one is freed before more
    // memory is taken.
    solid.reset();
    // Shrinks the ground by the agent radius, so a path may treat the agent as a point. It must
    // come before the split into layers, which keep only the shrunken areas.
    if (!rcErodeWalkableArea(&aContext, config.walkableRadius, *compact))
        return false;
    std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> layers(rcAllocHeightfieldLayerSet());
    // Splits floors that lie over each other into separate flat grids and cuts the border off
    // again, so a default layer is 48 x 48 cells.
    if (!layers || !rcBuildHeightfieldLayers(&aContext, *compact, config.borderSize, config.walkableHeight, *layers))
        return false;

    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = aTileX;
        // Detour's tile grid is two-dimensional: its y is the world's z, here and in miny and maxy
        // below.
        header.ty = aTileZ;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        // On success data is a new block from Detour's allocator holding the header and the three
        // grids, and this function owns it until addTile accepts it.
        if (dtStatusFailed(dtBuildTileCacheLayer(&aState.copier, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize)))
            return false;
        // With the free-data flag the cache takes over the block only when it accepts the tile;
        // after a refusal it must be freed here. A refusal does not fail the build.
        if (dtStatusFailed(aState.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            continue; // more layers than the cache holds for this tile: the extra levels stay unwalkable
        }
        // Recorded only once the cache has accepted the layer, so the list holds exactly what the
        // cache holds, in the same order. The bytes are copied, so later changes in the cache do
        // not reach the list.
        if (aRecordedLayers != nullptr)
            aRecordedLayers->emplace_back(data, data + dataSize);
        ++aLayerCount;
    }
    return true;
}

/// Whether a saved layer is one this code could have built for aGrid: its size matches
/// its header (uncompressed grids), it lies on the grid, and no connection leads off its
/// grid (Detour follows them without bounds checks).
bool IsSoundLayer(const NavMeshLayerBlob& aLayer, const TileGrid& aGrid, int aMaxLayers, std::string& aProblem)
{
    // Detour pads the header to a multiple of 4 bytes, and the grids start after the padding.
    const size_t headerSize = static_cast<size_t>(dtAlign4(sizeof(dtTileCacheLayerHeader)));
    if (aLayer.size() < headerSize) {
        aProblem = "shorter than a layer header";
        return false;
    }
    dtTileCacheLayerHeader header;
    // Copied out rather than cast, since a byte vector holds no header object to point at. The
    // size check above must come first.
    std::memcpy(&header, aLayer.data(), sizeof(header));
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) {
        aProblem = "not a tile layer";
        return false;
    }
    if (header.tx < 0 || header.tx >= aGrid.tilesX || header.ty < 0 || header.ty >= aGrid.tilesZ || header.tlayer < 0 ||
        header.tlayer >= aMaxLayers) {
        aProblem = "off the grid";
        return false;
    }
    const int width = header.width;
    const int height = header.height;
    // The max values are inclusive, so in a layer 48 cells wide maxx may be 47 at most.
    if (width == 0 || height == 0 || header.minx > header.maxx || header.maxx >= width || header.miny > header.maxy ||
        header.maxy >= height) {
        aProblem = "of a bad size";
        return false;
    }
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Three grids of one byte per cell follow the header: heights, areas and connections. A 48 x
    // 48 layer needs 6912 bytes after the header. The connection scan below relies on this exact
    // size to stay inside the blob.
    if (aLayer.size() != headerSize + cells * 3) {
        aProblem = "of a size its header does not give";
        return false;
    }
    const unsigned char* connections = aLayer.data() + headerSize + cells * 2;
    constexpr int kOffsetX[4] = {-1, 0, 1, 0};
    constexpr int kOffsetY[4] = {0, 1, 0, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The low four bits are links to neighbours within the layer, one per direction in the
            // order of the offset tables. The high bits mark portals to other tiles and are not
            // steps on this grid.
            const unsigned char links = connections[x + y * width] & 0xf;
            for (int direction = 0; direction < 4; ++direction) {
                if ((links & (1 << direction)) == 0)
                    continue;
                const int nx = x + kOffsetX[direction];
                const int ny = y + kOffsetY[direction];
                // A cell at x = 0 with bit 0 set leads to x = -1, so the whole layer is refused.
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                    aProblem = "with a connection off its grid";
                    return false;
                }
            }
        }
    return true;
}

// Needs a mesh that is already initialised, because the query and the crowd both keep a pointer to
// it. ResetState therefore drops these two before the mesh.
void InitCrowd(const NavMeshBuildSettings& aSettings, NavigationWorld::State& aState)
{
    aState.query.reset(dtAllocNavMeshQuery());
    aState.query->init(aState.navMesh.get(), kQueryNodes);
    aState.crowd.reset(dtAllocCrowd());
    // At least one agent is allowed for, and the largest radius is never below the one the mesh
    // was built for.
    aState.crowd->init(std::max(1, aSettings.maxAgents), std::max(aSettings.maxAgentRadius, aSettings.agentRadius),
                       aState.navMesh.get());
    // One avoidance quality for every agent: adaptive sampling, 5 directions, 2 rings, 2 levels.
    dtObstacleAvoidanceParams avoidance = *aState.crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    aState.crowd->setObstacleAvoidanceParams(0, &avoidance);
    // Only polygons with the walk flag can be crossed. The same filter is copied into the crowd's
    // slot 0, so path queries and crowd agents agree on what is passable.
    aState.filter.setIncludeFlags(NavMeshPolyWalk);
    aState.filter.setExcludeFlags(0);
    *aState.crowd->getEditableFilter(0) = aState.filter;
}

// Run at the start of both entry points and on failures after the meshes were begun, so callers
// never see a half-built state. Calling it on an empty state does nothing harmful, since the
// pointers are simply reset again.
void ResetState(NavigationWorld::State& aState)
{
    // The crowd and the query refer to the mesh; the cache owns only its layers.
    aState.crowd.reset();
    aState.query.reset();
    aState.navMesh.reset();
    aState.tileCache.reset();
    aState.tileWorldSize = 0.0f;
}

/// Builds the navmesh tiles from the layers in the tile cache and sets up the query
/// and the crowd.
bool FinishMesh(const TileGrid& aGrid, const NavMeshBuildSettings& aSettings, NavigationWorld::State& aState, int aTileCount,
                std::string& aError)
{
    // All layers must be in the cache by now, as each call turns every layer at x, z into a mesh
    // tile. A position without layers adds nothing and is not an error.
    for (int z = 0; z < aGrid.tilesZ; ++z)
        for (int x = 0; x < aGrid.tilesX; ++x)
            if (dtStatusFailed(aState.tileCache->buildNavMeshTilesAt(x, z, aState.navMesh.get()))) {
                aError = "navmesh tile " + std::to_string(x) + "," + std::to_string(z) + " could not be built";
                ResetState(aState);
                return false;
            }
    // The count is of layers in the cache, and it is 0 when erosion leaves no ground. A lone
    // platform 0.9 m wide is about six cells across, and a radius of 4 cells is taken from each
    // side.
    if (aTileCount == 0) {
        aError = "the walkable surfaces leave no room for an agent of radius " + std::to_string(aSettings.agentRadius);
        ResetState(aState);
        return false;
    }
    InitCrowd(aSettings, aState);
    return true;
}

/// The source meshes and the empty grid of tiles a build fills; false (state reset, aError
/// set) when nothing is walkable or the meshes cannot be made.
bool PrepareGrid(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings, NavigationWorld::State& aState,
                 std::vector<SourceMesh>& aMeshes, TileGrid& aGrid, std::string& aError)
{
    // The meshes keep the order of aSources, because MakeGrid looks up the kind of mesh i in
    // source i.
    aMeshes.reserve(aSources.size());
    for (const NavMeshSource& source : aSources)
        aMeshes.push_back(MakeSourceMesh(source, aSettings.agentMaxSlope, aSettings.cellHeight));
    // No reset is needed on this path: the callers emptied the state and nothing has been put in
    // it yet.
    if (!MakeGrid(aMeshes, aSources, aSettings, aGrid)) {
        aError = "no walkable surface among " + std::to_string(aSources.size()) + " source(s)";
        return false;
    }
    if (!InitMeshes(aGrid, aSettings, aState, aError)) {
        ResetState(aState);
        return false;
    }
    return true;
}

} // namespace

// Skips the voxelising. The sources are still needed, as the grid is worked out from them again
// and each layer is checked against it. The layers go in by their saved order, and the first one
// that is unsound or refused empties the state and ends the load.
bool LoadNavMeshTiles(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings,
                      const std::vector<NavMeshLayerBlob>& aLayers, NavigationWorld::State& aState, int& aTileCount,
                      std::string& aError)
{
    ResetState(aState);
    aTileCount = 0;
    std::vector<SourceMesh> meshes;
    TileGrid grid;
    if (!PrepareGrid(aSources, aSettings, aState, meshes, grid, aError))
        return false;
    const int maxLayers = std::max(1, aSettings.maxLayersPerTile);
    for (size_t i = 0; i < aLayers.size(); ++i) {
        std::string problem;
        if (!IsSoundLayer(aLayers[i], grid, maxLayers, problem)) {
            aError = "layer " + std::to_string(i) + " is " + problem;
            ResetState(aState);
            return false;
        }
        // The tile cache owns and may change its copy; the caller's stays as it is.
        const int size = static_cast<int>(aLayers[i].size());
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        if (data == nullptr) {
            aError = "out of memory";
            ResetState(aState);
            return false;
        }
        std::memcpy(data, aLayers[i].data(), aLayers[i].size());
        // A refusal is an error here, unlike in RasterizeTile: layers recorded from a build were
        // all accepted by its cache, so one that does not fit means the set does not belong to
        // this grid.
        if (dtStatusFailed(aState.tileCache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            aError = "layer " + std::to_string(i) + " does not fit the tile cache";
            ResetState(aState);
            return false;
        }
        ++aTileCount;
    }
    return FinishMesh(grid, aSettings, aState, aTileCount, aError);
}

// Voxelises tile by tile and, when aRecordedLayers is given, leaves there the layers that
// NavMeshCache::Write can save and LoadNavMeshTiles can take back. Use that list only after a true
// return: a failure halfway leaves the layers of the tiles done so far in it.
bool BuildNavMeshTiles(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings,
                       NavigationWorld::State& aState, int& aTileCount, std::string& aError,
                       std::vector<NavMeshLayerBlob>* aRecordedLayers)
{
    ResetState(aState);
    if (aRecordedLayers != nullptr)
        aRecordedLayers->clear();
    aTileCount = 0;
    std::vector<SourceMesh> meshes;
    TileGrid grid;
    if (!PrepareGrid(aSources, aSettings, aState, meshes, grid, aError))
        return false;
    // False turns off Recast's logging and timers; failures are reported through return values
    // instead.
    rcContext context(false);
    // Row by row along z, then x, which also fixes the order of the recorded layers.
    for (int z = 0; z < grid.tilesZ; ++z)
        for (int x = 0; x < grid.tilesX; ++x)
            if (!RasterizeTile(x, z, grid, meshes, aState, context, aTileCount, aRecordedLayers)) {
                aError = "tile " + std::to_string(x) + "," + std::to_string(z) + " could not be voxelised";
                ResetState(aState);
                return false;
            }
    return FinishMesh(grid, aSettings, aState, aTileCount, aError);
}

} // namespace Engine
