#pragma once

// Private to platform/navigation: turns source boxes into the tile cache and navmesh.

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationState.h"

#include <string>
#include <vector>

namespace Engine {

/// Rasterises aSources tile by tile into a new tile cache, builds every navmesh tile
/// and sets up the query and the crowd in aState (which is reset first). Returns
/// false with aError set when nothing is walkable or Recast/Detour fails; aState is
/// then empty. aTileCount receives the number of tile layers. With aRecordedLayers, a
/// copy of every layer added to the tile cache goes there, in order (for NavMeshCache).
bool BuildNavMeshTiles(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings,
                       NavigationWorld::State& aState, int& aTileCount, std::string& aError,
                       std::vector<NavMeshLayerBlob>* aRecordedLayers = nullptr);

/// As BuildNavMeshTiles, but the tile cache gets aLayers (recorded by an earlier build
/// of the same sources and settings) instead of voxelising. Every layer is checked
/// before Detour sees it; false with aError (aState empty) when one does not fit.
bool LoadNavMeshTiles(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings,
                      const std::vector<NavMeshLayerBlob>& aLayers, NavigationWorld::State& aState, int& aTileCount,
                      std::string& aError);

} // namespace Engine
