#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Engine {

/// What a source box contributes to the navmesh.
enum class NavMeshSourceKind : uint8_t {
    WalkableSurface, ///< its faces are ground: the top face is walkable where the slope allows
    Obstacle,        ///< solid: nothing on or under it within an agent's height is walkable
};

/// One box of the stage geometry, in world space: a box of `size` metres centred on
/// `center` in the local frame of `localToWorld` (rotation, scale and translation).
struct NavMeshSource {
    Matrix4x4 localToWorld;
    Vector3 center;
    Vector3 size = Vector3::one();
    NavMeshSourceKind kind = NavMeshSourceKind::WalkableSurface;

    /// An axis-aligned box centred on aCenter.
    [[nodiscard]] static NavMeshSource Box(Vector3 aCenter, Vector3 aSize, NavMeshSourceKind aKind)
    {
        NavMeshSource source;
        source.center = aCenter;
        source.size = aSize;
        source.kind = aKind;
        return source;
    }
    /// The eight corners in world space, in the order of the bits of the index (x, y, z).
    void Corners(Vector3 (&aCorners)[8]) const
    {
        const Vector3 half = size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local{center.x + ((i & 1) != 0 ? half.x : -half.x), center.y + ((i & 2) != 0 ? half.y : -half.y),
                                center.z + ((i & 4) != 0 ? half.z : -half.z)};
            aCorners[i] = localToWorld.MultiplyPoint3x4(local);
        }
    }
};

} // namespace Engine
