/*
 * Checks the geometry of the built-in unit meshes: the winding of their triangles, their extent,
 * and that a capsule has none.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

Vector3 At(const MeshData& aMesh, uint16_t aIndex)
{
    const MeshVertex& vertex = aMesh.vertices[aIndex];
    return {vertex.position[0], vertex.position[1], vertex.position[2]};
}

class PrimitiveMeshTest : public testing::TestWithParam<PrimitiveShape> {};

// Shapes are scaled by their size when drawn, so each has to fit a box reaching 0.5 from the
// centre.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutOfTheShapeAndFitTheUnitBox)
{
    const MeshData mesh = BuildPrimitiveMesh(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3 a = At(mesh, mesh.indices[i]);
        const Vector3 b = At(mesh, mesh.indices[i + 1]);
        const Vector3 c = At(mesh, mesh.indices[i + 2]);
        // The cross product follows the order of the corners, so a swapped pair turns it inward. A
        // triangle without area gives zero and fails too. The plane needs its own outward
        // direction, because its centroids lie in the plane itself.
        const Vector3 facing = Vector3::Cross(b - a, c - a);
        // Every shape is convex around its centre; the plane faces up.
        const Vector3 outward = GetParam() == PrimitiveShape::Plane ? Vector3::up() : (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(facing, outward), 0.0f) << "triangle " << i / 3;
    }
    for (const MeshVertex& vertex : mesh.vertices)
        for (float coordinate : vertex.position)
            EXPECT_LE(std::abs(coordinate), 0.5f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         testing::Values(PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Plane));

// This is why the capsule is missing from the shapes above: it would fail their check for a mesh
// that is not empty.
TEST(PrimitiveMeshCapsuleTest, ACapsuleHasNoMeshOfItsOwn)
{
    EXPECT_TRUE(BuildPrimitiveMesh(PrimitiveShape::Capsule).vertices.empty());
}

} // namespace
