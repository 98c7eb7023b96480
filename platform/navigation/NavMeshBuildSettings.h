#pragma once

namespace Engine {

/// How the navmesh is voxelised and which agents it is made for. Lengths in metres,
/// angles in degrees. The defaults suit a person-sized agent on a stage of up to
/// about 100 x 100 m.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     ///< walkable area keeps this far from walls and obstacles [> 0]
    float agentHeight = 2.0f;     ///< free height needed above walkable ground [> 0]
    float agentMaxClimb = 0.4f;   ///< highest step an agent walks up [>= 0]
    float agentMaxSlope = 45.0f;  ///< steepest walkable slope [0, 90)
    float cellSize = 0.15f;       ///< horizontal voxel size; about radius / 3 [> 0]
    float cellHeight = 0.1f;      ///< vertical voxel size [> 0]
    int tileSize = 48;            ///< tile width in cells [16, 255]; one tile is cellSize * tileSize metres
    int maxLayersPerTile = 4;     ///< walkable levels stacked in one tile (floors, bridges)
    int maxObstacles = 512;       ///< carved obstacle pieces at once; large obstacles use several
    int maxAgents = 128;          ///< agents on the mesh at once
    float maxAgentRadius = 1.0f;  ///< largest agent radius; also the reach of re-placing an agent after a change
    int tileRebuildsPerFrame = 4; ///< tiles re-carved per frame while obstacle changes are pending [>= 1]
};

} // namespace Engine
