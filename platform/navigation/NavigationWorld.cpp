/*
 * Keeps a Detour navmesh in step with a world: it builds or loads the tiles, cuts obstacles out of
 * them and drives the crowd that moves the agents. A full build carves the obstacles in one go.
 * Later changes go through Update in batches: ProcessObstacles queues removals and additions, then
 * RebuildTiles works through the touched tiles, over several frames if needed, before another
 * batch may start. _isRebuildingTiles marks that second phase, and a change of _meshVersion tells
 * that the mesh is a different one. Agents and obstacles are held as plain pointers, so they must
 * be removed before they are destroyed.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshTileBuilder.h"
#include "platform/navigation/NavigationState.h"
#include "platform/store/PlayerPrefs.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace Engine {
namespace {

/// Obstacle requests issued per batch. Each piece touches at most four tiles and the
/// tile cache drops touched tiles beyond 64 per batch, so 16 keeps every one.
constexpr int kRequestsPerBatch = 16;
/// Pieces of one obstacle at most; a larger obstacle gets coarser pieces.
constexpr int kMaxPiecesPerAxis = 8;
/// Full builds carve every obstacle at once; this bounds the loop should Detour misbehave.
constexpr int kMaxBuildUpdates = 1 << 20;

void ToFloats(Vector3 aPoint, float* aOut)
{
    aOut[0] = aPoint.x;
    aOut[1] = aPoint.y;
    aOut[2] = aPoint.z;
}

Vector3 FromFloats(const float* aPoint) { return {aPoint[0], aPoint[1], aPoint[2]}; }

/// One piece of a carved obstacle: an upright box turned by yaw about the vertical.
struct ObstaclePiece {
    float center[3];
    float halfExtents[3];
    // In radians, 0 when the obstacle faces +z; facing +x gives about 1.57.
    float yaw;
};

/// Splits the obstacle, widened by the agent radius, into pieces no wider than half a
/// tile, so each touches at most 2 x 2 tiles. Its bottom reaches an agent height
/// down: ground that low under it has no head room.
int PlanPieces(const NavMeshObstacle& aObstacle, const NavMeshBuildSettings& aSettings, float aTileWorldSize,
               ObstaclePiece* aPieces, int aCapacity)
{
    const Transform& transform = aObstacle.transform();
    const Vector3 scale = transform.lossyScale();
    // Mirrored scales are made positive here, so the check below rejects just boxes that are truly
    // flat or empty. Zero pieces is a valid plan: CarveObstacle then finishes without a request.
    const Vector3 size = Vector3::Scale(aObstacle.size(), {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
        return 0;
    const Vector3 middle = transform.TransformPoint(aObstacle.center());
    Vector3 forward = transform.forward();
    // Tilt is dropped because a piece can turn only about the vertical. An obstacle facing
    // straight up or down has no heading left, and normalizing a near-zero vector would be
    // meaningless, so it takes the world's forward.
    forward.y = 0.0f;
    forward = forward.sqrMagnitude() < 1e-8f ? Vector3::forward() : forward.normalized();
    const Vector3 right{forward.z, 0.0f, -forward.x};
    const float yaw = std::atan2(forward.x, forward.z);

    // Agents are steered as points on the mesh, so the hole has to be wider than the obstacle by
    // the radius on each side.
    const float halfX = size.x * 0.5f + aSettings.agentRadius;
    const float halfZ = size.z * 0.5f + aSettings.agentRadius;
    const float pieceLimit = aTileWorldSize * 0.5f;
    // With a tile of 8 units the limit is 4, so an obstacle 12 wide after widening gets 3 pieces.
    // The lower bound of 1 keeps the divisions below valid; the upper one keeps the plan within
    // the caller's array.
    const int countX = std::clamp(static_cast<int>(std::ceil(2.0f * halfX / pieceLimit)), 1, kMaxPiecesPerAxis);
    const int countZ = std::clamp(static_cast<int>(std::ceil(2.0f * halfZ / pieceLimit)), 1, kMaxPiecesPerAxis);
    const float top = middle.y + size.y * 0.5f;
    const float bottom = middle.y - size.y * 0.5f - aSettings.agentHeight;
    // A cell of overlap so no cell between two pieces is missed.
    const float overlap = aSettings.cellSize;
    int count = 0;
    for (int i = 0; i < countX && count < aCapacity; ++i)
        for (int k = 0; k < countZ && count < aCapacity; ++k) {
            // Centre of slice i out of countX equal slices. For halfX 6 and 3 slices the offsets
            // are -4, 0 and 4, and each slice has a half width of 2 before the overlap.
            const float offsetX = -halfX + (2.0f * static_cast<float>(i) + 1.0f) * halfX / static_cast<float>(countX);
            const float offsetZ = -halfZ + (2.0f * static_cast<float>(k) + 1.0f) * halfZ / static_cast<float>(countZ);
            const Vector3 center = middle + right * offsetX + forward * offsetZ;
            ObstaclePiece& piece = aPieces[count++];
            piece.center[0] = center.x;
            // The box reaches further down than the obstacle does, so its centre lies below
            // middle.y.
            piece.center[1] = (top + bottom) * 0.5f;
            piece.center[2] = center.z;
            piece.halfExtents[0] = halfX / static_cast<float>(countX) + overlap;
            piece.halfExtents[1] = (top - bottom) * 0.5f;
            piece.halfExtents[2] = halfZ / static_cast<float>(countZ) + overlap;
            piece.yaw = yaw;
        }
    return count;
}

// Compares against the pose stored when carving finished. Distances are compared squared to avoid
// a root; the turn has its own fixed limit, so an obstacle spinning in place is carved again too.
bool HasMoved(const NavMeshObstacle& aObstacle, Vector3 aCarvedPosition, Quaternion aCarvedRotation)
{
    const Transform& transform = aObstacle.transform();
    if ((transform.position() - aCarvedPosition).sqrMagnitude() > aObstacle.moveThreshold() * aObstacle.moveThreshold())
        return true;
    return Quaternion::Angle(transform.rotation(), aCarvedRotation) > 1.0f;
}

} // namespace

NavigationWorld::NavigationWorld(World& aWorld) : _world(aWorld), _state(std::make_unique<State>())
{
    _agents.reserve(64);
    _obstacles.reserve(64);
    _orphanedPieces.reserve(64);
    // The hook captures this, so the destructor has to remove it before the object goes away.
    _hookId = _world.AddHook(FramePhase::Tweens, [this] { Update(Time::deltaTime()); });
}

NavigationWorld::~NavigationWorld()
{
    _world.RemoveHook(_hookId);
    // Components may outlive this object; clearing their back pointer keeps them from calling into
    // a destroyed world.
    for (NavMeshAgent* agent : _agents)
        agent->_world = nullptr;
    for (NavMeshObstacle* obstacle : _obstacles)
        obstacle->_world = nullptr;
}

void NavigationWorld::SetCacheFile(std::filesystem::path aPath)
{
    _ownCacheFile = std::move(aPath);
    // A separate flag, because an empty path is a meaningful choice: it turns the cache off
    // instead of falling back to the file beside the preferences.
    _hasOwnCacheFile = true;
}

std::filesystem::path NavigationWorld::cacheFile() const
{
    if (_hasOwnCacheFile)
        return _ownCacheFile;
    const KeyValueStore& store = PlayerPrefs::Main();
    if (!store.IsOpen() || store.Path().empty())
        return {};
    std::filesystem::path path = store.Path();
    // Appends to the file name without a separator, so a store at "save.db" gives
    // "save.db.navmesh" in the same folder.
    path += ".navmesh";
    return path;
}

// Tries the cache first and falls back to a full build, which records its layers for the next run.
// Without a cache path it just builds. On failure aError comes from the build; cache trouble is
// logged and does not fail the call.
bool NavigationWorld::MakeTiles(const std::vector<NavMeshSource>& aSources, std::string& aError)
{
    _wasLastBuildFromCache = false;
    const std::filesystem::path path = cacheFile();
    if (path.empty())
        return BuildNavMeshTiles(aSources, _settings, *_state, _tileCount, aError);
    // The key is made from the sources and the settings, so it ties the stored layers to the input
    // they were built from.
    const uint64_t key = NavMeshCache::KeyOf(aSources, _settings);
    std::vector<NavMeshLayerBlob> layers;
    std::string problem;
    if (NavMeshCache::Read(path, key, layers, problem)) {
        if (LoadNavMeshTiles(aSources, _settings, layers, *_state, _tileCount, problem)) {
            _wasLastBuildFromCache = true;
            return true;
        }
    }
    if (!problem.empty())
        LogConsole::Log("[NavigationWorld] navmesh cache " + path.string() + " ignored (" + problem + "); building anew");
    if (!BuildNavMeshTiles(aSources, _settings, *_state, _tileCount, aError, &layers))
        return false;
    std::string writeError;
    // The mesh is already in place at this point, so a failed write costs only the time of a new
    // build next run.
    if (!NavMeshCache::Write(path, key, layers, writeError))
        LogConsole::LogWarning("[NavigationWorld] navmesh cache not kept: " + writeError);
    return true;
}

bool NavigationWorld::isBuilt() const noexcept { return _state->IsBuilt(); }

// Also the loop condition of Build, which repeats batches until nothing is queued, dirty or half
// rebuilt.
bool NavigationWorld::hasPendingChanges() const noexcept
{
    if (_isRebuildingTiles || !_orphanedPieces.empty())
        return true;
    return std::any_of(_obstacles.begin(), _obstacles.end(), [](const NavMeshObstacle* aObstacle) { return aObstacle->_isDirty; });
}

bool NavigationWorld::Build(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings)
{
    const auto start = std::chrono::steady_clock::now();
    _settings = aSettings;
    // With 0 the loop in RebuildTiles would not run, _isRebuildingTiles would stay set and no
    // further obstacle change would get through.
    _settings.tileRebuildsPerFrame = std::max(1, _settings.tileRebuildsPerFrame);
    // Has to come before MakeTiles, which resets the state: agents leave the old crowd while it
    // still exists, and piece references into the old tile cache are dropped.
    UnplaceAndUncarve();

    std::string error;
    if (!MakeTiles(aSources, error)) {
        LogConsole::LogError("[NavigationWorld] navmesh not built: " + error);
        _tileCount = 0;
        return false;
    }
    // The stage starts with its obstacles in place, so carve them all now.
    for (int guard = 0; guard < kMaxBuildUpdates && hasPendingChanges(); ++guard) {
        // Each pass issues one batch and then updates until the tiles are current. 40 pieces take
        // three passes of 16, 16 and 8.
        ProcessObstacles();
        bool isUpToDate = false;
        while (!isUpToDate && dtStatusSucceed(_state->tileCache->update(0.0f, _state->navMesh.get(), &isUpToDate)))
            ;
        // Cleared by hand since RebuildTiles is not used here; otherwise ProcessObstacles would
        // return at once on the next pass.
        _isRebuildingTiles = false;
    }
    ++_meshVersion;
    PlaceAllAgents();
    _lastBuildMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[200];
    std::snprintf(line, sizeof(line), "[NavigationWorld] navmesh built: %zu source(s), %d tile(s), %zu obstacle(s), %.1f ms%s",
                  aSources.size(), _tileCount, _obstacles.size(), _lastBuildMilliseconds,
                  _wasLastBuildFromCache ? " (tiles from the cache)" : "");
    LogConsole::Log(line);
    return true;
}

void NavigationWorld::Clear()
{
    UnplaceAndUncarve();
    // The crowd and the query work on the navmesh, so they are released before it.
    _state->crowd.reset();
    _state->query.reset();
    _state->navMesh.reset();
    _state->tileCache.reset();
    _tileCount = 0;
    ++_meshVersion;
}

void NavigationWorld::UnplaceAndUncarve()
{
    for (NavMeshAgent* agent : _agents)
        agent->Unplace(*this);
    for (NavMeshObstacle* obstacle : _obstacles) {
        // The references are forgotten without asking the tile cache to remove them, because the
        // callers replace or free that cache next. Marking the obstacle dirty makes the next build
        // carve it again.
        obstacle->_pieces.clear();
        obstacle->_isDirty = true;
        obstacle->_isAdding = false;
    }
    _orphanedPieces.clear();
    _isRebuildingTiles = false;
}

void NavigationWorld::PlaceAllAgents()
{
    for (NavMeshAgent* agent : _agents)
        if (!agent->isOnNavMesh())
            agent->Place(*this);
}

void NavigationWorld::Update(float aDeltaTime)
{
    if (_isSceneBuildRequested) {
        // Cleared before the work, so a build that fails is not tried again each frame.
        _isSceneBuildRequested = false;
        std::vector<NavMeshSource> sources;
        NavMeshBuilder::CollectFromScene(_world, sources);
        const bool hasGround = std::any_of(sources.begin(), sources.end(), [](const NavMeshSource& aSource) {
            return aSource.kind == NavMeshSourceKind::WalkableSurface;
        });
        // The last surface going away (a level unloading) leaves no mesh, and no error.
        if (hasGround)
            Build(sources);
        else
            Clear();
    }
    if (!_state->IsBuilt())
        return;
    // Read after the scene build above, so the comparison sees only finished tile rebuilds. Build
    // has already placed the agents on its new mesh.
    const uint32_t versionBefore = _meshVersion;
    ProcessObstacles();
    RebuildTiles();
    const bool hasMeshChanged = _meshVersion != versionBefore;
    for (NavMeshAgent* agent : _agents)
        agent->BeforeCrowdUpdate(*this, hasMeshChanged);
    // A paused frame still processes obstacles and tells agents about mesh changes, but moves
    // nobody.
    if (aDeltaTime <= 0.0f)
        return;
    _state->crowd->update(aDeltaTime, nullptr);
    for (NavMeshAgent* agent : _agents)
        agent->AfterCrowdUpdate(*this, aDeltaTime);
}

void NavigationWorld::ProcessObstacles()
{
    // One batch at a time: requests added while tiles are pending could push the touched tiles
    // past the tile cache's limit.
    if (_isRebuildingTiles)
        return;
    for (NavMeshObstacle* obstacle : _obstacles)
        if (obstacle->_carving && !obstacle->_isDirty && !obstacle->_pieces.empty() &&
            HasMoved(*obstacle, obstacle->_carvedPosition, obstacle->_carvedRotation))
            obstacle->MarkChanged();
    int budget = kRequestsPerBatch;
    while (budget > 0 && !_orphanedPieces.empty()) {
        // A refused removal stays in the list and is tried again with a later batch.
        if (dtStatusFailed(_state->tileCache->removeObstacle(_orphanedPieces.back())))
            break;
        _orphanedPieces.pop_back();
        --budget;
    }
    for (NavMeshObstacle* obstacle : _obstacles) {
        if (budget <= 0)
            break;
        if (!obstacle->_isDirty)
            continue;
        // Uncarving sets _isAdding once the old pieces are gone, so both steps can share a batch.
        // An obstacle moved with 10 pieces before and after uses 10 removals and 6 additions, then
        // adds the other 4 in the next batch.
        if (!obstacle->_isAdding)
            budget -= UncarveObstacle(*obstacle, budget);
        if (obstacle->_isAdding)
            budget -= CarveObstacle(*obstacle, budget);
    }
    if (budget < kRequestsPerBatch)
        _isRebuildingTiles = true;
}

// Returns the number of removals queued. If the budget runs out or a request is refused, the
// obstacle stays dirty and the remaining pieces follow later.
int NavigationWorld::UncarveObstacle(NavMeshObstacle& aObstacle, int aBudget)
{
    int issued = 0;
    while (issued < aBudget && !aObstacle._pieces.empty()) {
        if (dtStatusFailed(_state->tileCache->removeObstacle(aObstacle._pieces.back())))
            return issued;
        aObstacle._pieces.pop_back();
        ++issued;
    }
    if (!aObstacle._pieces.empty())
        return issued;
    // Old pieces gone: a carving obstacle goes on to add its new ones.
    aObstacle._isAdding = aObstacle._carving;
    // An obstacle that no longer carves is finished here; one that does stays dirty until
    // CarveObstacle has added its pieces.
    aObstacle._isDirty = aObstacle._carving;
    return issued;
}

int NavigationWorld::CarveObstacle(NavMeshObstacle& aObstacle, int aBudget)
{
    ObstaclePiece pieces[kMaxPiecesPerAxis * kMaxPiecesPerAxis];
    const int count = PlanPieces(aObstacle, _settings, _state->tileWorldSize, pieces, kMaxPiecesPerAxis * kMaxPiecesPerAxis);
    int issued = 0;
    // The number of pieces already added doubles as the position in the plan, so a carve cut short
    // by the budget resumes at the next piece.
    while (static_cast<int>(aObstacle._pieces.size()) < count) {
        if (issued >= aBudget)
            return issued;
        const ObstaclePiece& piece = pieces[aObstacle._pieces.size()];
        dtObstacleRef ref = 0;
        const dtStatus status = _state->tileCache->addBoxObstacle(piece.center, piece.halfExtents, piece.yaw, &ref);
        if (dtStatusFailed(status)) {
            if ((status & DT_BUFFER_TOO_SMALL) != 0)
                return issued; // the request queue is full: go on at the next batch
            LogConsole::LogWarning("[NavigationWorld] obstacle \"" + std::string(aObstacle.DisplayName()) +
                                   "\" only partly carved: more pieces than maxObstacles");
            // Leaves the loop but still marks the obstacle as carved below, so it is not retried,
            // with a new warning, in each batch.
            break;
        }
        aObstacle._pieces.push_back(ref);
        ++issued;
    }
    aObstacle._isAdding = false;
    aObstacle._isDirty = false;
    // The reference pose for HasMoved, taken once the pieces are in.
    aObstacle._carvedPosition = aObstacle.transform().position();
    aObstacle._carvedRotation = aObstacle.transform().rotation();
    return issued;
}

void NavigationWorld::RebuildTiles()
{
    if (!_isRebuildingTiles)
        return;
    bool isUpToDate = false;
    // Each update call rebuilds at most one tile, so this limit spreads a large change over
    // frames. After a failed call the flag stays set and the next frame continues.
    for (int i = 0; i < _settings.tileRebuildsPerFrame && !isUpToDate; ++i)
        if (dtStatusFailed(_state->tileCache->update(0.0f, _state->navMesh.get(), &isUpToDate)))
            break;
    if (!isUpToDate)
        return;
    _isRebuildingTiles = false;
    // Raised once per batch, when its last tile is done, rather than for each tile.
    ++_meshVersion;
}

void NavigationWorld::AddAgent(NavMeshAgent& aAgent)
{
    if (std::find(_agents.begin(), _agents.end(), &aAgent) != _agents.end())
        return;
    _agents.push_back(&aAgent);
    // Without a mesh the agent just waits in the list; the next successful Build places it.
    if (_state->IsBuilt())
        aAgent.Place(*this);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& aAgent)
{
    const auto found = std::find(_agents.begin(), _agents.end(), &aAgent);
    if (found == _agents.end())
        return;
    // Unplace comes first, while the agent is still listed and the crowd it may belong to is
    // there.
    aAgent.Unplace(*this);
    _agents.erase(found);
}

void NavigationWorld::AddObstacle(NavMeshObstacle& aObstacle)
{
    if (std::find(_obstacles.begin(), _obstacles.end(), &aObstacle) != _obstacles.end())
        return;
    _obstacles.push_back(&aObstacle);
    // An obstacle that does not carve has nothing to queue. A carving one is picked up by the next
    // batch.
    aObstacle._isDirty = aObstacle._carving;
    aObstacle._isAdding = false;
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& aObstacle)
{
    const auto found = std::find(_obstacles.begin(), _obstacles.end(), &aObstacle);
    if (found == _obstacles.end())
        return;
    // The component may be destroyed right after, so its pieces move to the world.
    if (_state->IsBuilt())
        _orphanedPieces.insert(_orphanedPieces.end(), aObstacle._pieces.begin(), aObstacle._pieces.end());
    aObstacle._pieces.clear();
    aObstacle._isDirty = false;
    aObstacle._isAdding = false;
    _obstacles.erase(found);
}

bool NavigationWorld::SamplePosition(Vector3 aPoint, float aMaxDistance, Vector3& aResult) const
{
    float point[3];
    float nearest[3];
    ToFloats(aPoint, point);
    dtPolyRef ref = 0;
    const float extents[3] = {aMaxDistance, aMaxDistance, aMaxDistance};
    if (!_state->query || dtStatusFailed(_state->query->findNearestPoly(point, extents, &_state->filter, &ref, nearest)) || ref == 0)
        return false;
    // The search box finds polygons that overlap it; their nearest point may lie farther.
    if (dtVdist(point, nearest) > aMaxDistance)
        return false;
    aResult = FromFloats(nearest);
    return true;
}

// Returns true only when the path reaches the polygon nearest to aTo. A false result can still
// come with corners, leading as far as the search got; aCorners is empty if either end is off the
// mesh. The search uses scratch arrays in _state, so calls must not overlap despite the const.
bool NavigationWorld::CalculatePath(Vector3 aFrom, Vector3 aTo, std::vector<Vector3>& aCorners) const
{
    aCorners.clear();
    float from[3];
    float to[3];
    float start[3];
    float end[3];
    ToFloats(aFrom, from);
    ToFloats(aTo, to);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    if (!_state->FindNearest(from, kPlacementSearchDistance, startRef, start) || !_state->FindNearest(to, kPlacementSearchDistance, endRef, end))
        return false;
    int polyCount = 0;
    const dtStatus status =
        _state->query->findPath(startRef, endRef, start, end, &_state->filter, _state->queryPolys, &polyCount, kMaxQueryPolys);
    if (dtStatusFailed(status) || polyCount == 0)
        return false;
    const bool isComplete = _state->queryPolys[polyCount - 1] == endRef && (status & DT_PARTIAL_RESULT) == 0;
    // The corridor stops short of the goal, so the end moves to the point of its last polygon
    // closest to aTo; the straight path needs an end inside the corridor.
    if (!isComplete)
        _state->query->closestPointOnPoly(_state->queryPolys[polyCount - 1], to, end, nullptr);
    int cornerCount = 0;
    _state->query->findStraightPath(start, end, _state->queryPolys, polyCount, _state->straightPath, nullptr, nullptr,
                                    &cornerCount, kMaxStraightPath);
    // Corners are packed as three floats each, so corner 2 starts at index 6.
    for (int i = 0; i < cornerCount; ++i)
        aCorners.push_back(FromFloats(&_state->straightPath[i * 3]));
    return isComplete;
}

} // namespace Engine
