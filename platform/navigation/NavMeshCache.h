#pragma once

// Private to platform/navigation: the navmesh's tile layers kept in a file between runs.

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// One tile-cache layer as Detour builds it (header and uncompressed grids).
using NavMeshLayerBlob = std::vector<unsigned char>;

/// The voxelised layers of a navmesh build, in the order they were added to the tile
/// cache, saved under a key made from everything the build reads.
///
/// File: "HLNAVMSH", format version (u32), key (u64), layer count (u32), then per
/// layer its size (u32) and bytes, then a checksum (u64) of all that precedes it; all
/// numbers little-endian as the machine writes them (the key covers the layout).
class NavMeshCache {
public:
    /// A hash of the sources (in order), every build setting, this file's format and
    /// Detour's data versions: equal keys mean the build would make the same layers.
    [[nodiscard]] static uint64_t KeyOf(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings);

    /// Reads the layers saved in aPath under aKey. False when there is no such file
    /// (aProblem empty) or it cannot be used (aProblem says why: another key, cut short,
    /// damaged). The layers' contents are checked by the loader, not here.
    static bool Read(const std::filesystem::path& aPath, uint64_t aKey, std::vector<NavMeshLayerBlob>& aLayers,
                     std::string& aProblem);

    /// Writes the layers under aKey through a temporary file renamed over aPath, so a
    /// reader never sees half a file. False with aError when it cannot be written.
    static bool Write(const std::filesystem::path& aPath, uint64_t aKey, const std::vector<NavMeshLayerBlob>& aLayers,
                      std::string& aError);
};

} // namespace Engine
