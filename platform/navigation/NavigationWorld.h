#pragma once

#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;

/// The stage's navmesh, its carved obstacles and the crowd of agents walking it.
/// One per world (`world.Service<NavigationWorld>()`). Each frame, after routines
/// resume, it carves pending obstacle changes (a few tiles per frame), moves every
/// agent and writes their transforms. Agents and obstacles register themselves while
/// enabled; the world only borrows them.
class NavigationWorld final : public WorldService {
public:
    explicit NavigationWorld(World& aWorld);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// Builds a tiled navmesh from the boxes, replacing the previous one, carves the
    /// enabled obstacles into it and places the enabled agents (their paths are
    /// requested again). Returns false with an error line when no source is walkable
    /// or the mesh cannot be made; the world then has no navmesh.
    bool Build(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings);
    /// Builds with the current settings.
    bool Build(const std::vector<NavMeshSource>& aSources) { return Build(aSources, _settings); }
    /// Drops the navmesh; agents stay registered and wait, off the mesh, for the next build.
    void Clear();
    /// Settings of the next build made from the scene (and the default of `Build`).
    void SetSettings(const NavMeshBuildSettings& aSettings) { _settings = aSettings; }
    [[nodiscard]] const NavMeshBuildSettings& settings() const noexcept { return _settings; }
    /// Collects the scene's surfaces and colliders and builds at the next update
    /// (`NavMeshSurface` asks for this when it is enabled or disabled).
    void RequestSceneBuild() noexcept { _isSceneBuildRequested = true; }

    /// The file where builds keep their voxelised tiles between runs, keyed by the
    /// sources and settings: a build whose key matches loads them instead of
    /// voxelising (obstacles are carved as after any build); a missing, stale or
    /// damaged file is built anew and rewritten. By default it lies beside the main
    /// store, `<store>.navmesh`, and there is none while the store is in memory.
    /// An explicit path replaces that; an empty one turns the cache off.
    void SetCacheFile(std::filesystem::path aPath);
    /// Back to the default: beside the main store.
    void UseCacheFileBesideStore() noexcept { _hasOwnCacheFile = false; }
    /// The file the next build reads and writes; empty when there is none.
    [[nodiscard]] std::filesystem::path cacheFile() const;
    /// True when the last successful build took its tiles from the cache file.
    [[nodiscard]] bool wasLastBuildFromCache() const noexcept { return _wasLastBuildFromCache; }

    [[nodiscard]] bool isBuilt() const noexcept;
    /// Wall-clock duration of the last successful build, in milliseconds.
    [[nodiscard]] double lastBuildMilliseconds() const noexcept { return _lastBuildMilliseconds; }
    /// Tiles of the built mesh (layers counted separately); 0 before a build.
    [[nodiscard]] int tileCount() const noexcept { return _tileCount; }
    /// True while obstacle changes wait to be carved into the mesh.
    [[nodiscard]] bool hasPendingChanges() const noexcept;
    /// Changes each time carving finishes; agents re-plan when it does.
    [[nodiscard]] uint32_t meshVersion() const noexcept { return _meshVersion; }

    /// The navmesh point nearest to aPoint within aMaxDistance metres (a box of that
    /// half size). False when there is none or no mesh.
    [[nodiscard]] bool SamplePosition(Vector3 aPoint, float aMaxDistance, Vector3& aResult) const;
    /// Fills aCorners with the corners of the shortest path from aFrom to aTo (both
    /// snapped to the mesh within 2 m). Returns true when the path reaches aTo, false
    /// when it is partial (it ends at the reachable point nearest to aTo) or there is
    /// none (aCorners empty). Bounded search; may allocate; not for per-frame use.
    bool CalculatePath(Vector3 aFrom, Vector3 aTo, std::vector<Vector3>& aCorners) const;

    /// The per-frame work; the world calls it in the tween phase with the scaled frame time.
    void Update(float aDeltaTime);

    // Registration by the components while they are enabled.
    void AddAgent(NavMeshAgent& aAgent);
    void RemoveAgent(NavMeshAgent& aAgent);
    void AddObstacle(NavMeshObstacle& aObstacle);
    void RemoveObstacle(NavMeshObstacle& aObstacle);

    /// The Recast/Detour side; defined in a private header of this folder.
    struct State;
    [[nodiscard]] State& state() noexcept { return *_state; }

private:
    /// Takes every agent off the mesh and marks every obstacle to be carved afresh, with
    /// nothing left to remove and no tile rebuild under way: the state before a build and
    /// after a clear.
    void UnplaceAndUncarve();
    void PlaceAllAgents();
    void ProcessObstacles();
    void RebuildTiles();
    /// Each issues at most aBudget tile-cache requests and returns how many it issued.
    /// Fills the state from the cache file or by voxelising (then rewrites the file).
    bool MakeTiles(const std::vector<NavMeshSource>& aSources, std::string& aError);
    int CarveObstacle(NavMeshObstacle& aObstacle, int aBudget);
    int UncarveObstacle(NavMeshObstacle& aObstacle, int aBudget);

    World& _world;
    std::unique_ptr<State> _state;
    NavMeshBuildSettings _settings;
    std::vector<NavMeshAgent*> _agents;       ///< enabled agents, in order of enabling
    std::vector<NavMeshObstacle*> _obstacles; ///< enabled obstacles, in order of enabling
    std::vector<uint32_t> _orphanedPieces;    ///< carved pieces of gone obstacles still to remove
    std::filesystem::path _ownCacheFile;
    int _hookId = 0;
    int _tileCount = 0;
    double _lastBuildMilliseconds = 0.0;
    uint32_t _meshVersion = 1;
    bool _isSceneBuildRequested = false;
    bool _isRebuildingTiles = false;
    bool _hasOwnCacheFile = false;
    bool _wasLastBuildFromCache = false;
};

} // namespace Engine
