#pragma once

#include "platform/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct MeshVertex {
    float position[3];
    float normal[3];
};

/// Triangles of one unit primitive: outward normals, and each triangle's corners ordered
/// so that (b - a) x (c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

/// The unit mesh of a shape as MeshRenderer describes it. A capsule has no mesh of its
/// own (the renderer draws it as a cylinder between two spheres) and gives an empty one.
[[nodiscard]] MeshData BuildPrimitiveMesh(PrimitiveShape aShape);
/// The same with round shapes made of aSegments around y (at least 3) and a sphere of aRings
/// from pole to pole (at least 2); boxes and planes are as above.
[[nodiscard]] MeshData BuildPrimitiveMesh(PrimitiveShape aShape, int aSegments, int aRings);

} // namespace Engine
