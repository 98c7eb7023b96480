#pragma once

// Private to platform/navigation: turns source boxes into the tile cache and navmesh.

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationState.h"

#include <string>
#include <vector>

namespace Engine {

/// Rasterises aSources tile by tile into a new tile cache, builds every navmesh tile
/// and sets up the query and the crowd in aState (which is reset first). Returns
/// false with aError set when nothing is walkable or Recast/Detour fails; aState is
/// then empty. aTileCount receives the number of tile layers.
bool BuildNavMeshTiles(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings,
                       NavigationWorld::State& aState, int& aTileCount, std::string& aError);

} // namespace Engine
