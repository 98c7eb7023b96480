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

} // namespace Engine
