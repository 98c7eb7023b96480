/*
 * Builds vertex and index lists for the unit box, plane, cylinder and sphere. The public functions
 * pick a builder by shape, and the builders append to a fresh mesh through the helpers, which
 * return or use indices into that same mesh. Vertices are repeated wherever two faces need
 * different normals, so edges stay sharp. The order of corners decides which way a triangle faces,
 * so a change to any index list has to keep it.
 */
#include "platform/render/PrimitiveMesh.h"

#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr int kSegments = 14; ///< around the y axis of round shapes
constexpr int kRings = 8;     ///< from pole to pole of the sphere

uint16_t AddVertex(MeshData& aMesh, Vector3 aPosition, Vector3 aNormal)
{
    // Indices are 16 bits wide, so a mesh has to stay within 65536 vertices; the default sphere
    // uses 135.
    aMesh.vertices.push_back({{aPosition.x, aPosition.y, aPosition.z}, {aNormal.x, aNormal.y, aNormal.z}});
    return static_cast<uint16_t>(aMesh.vertices.size() - 1);
}

/// A quad a-b-c-d whose corners run so that (b - a) x (c - a) is aNormal.
void AddQuad(MeshData& aMesh, Vector3 aA, Vector3 aB, Vector3 aC, Vector3 aD, Vector3 aNormal)
{
    const uint16_t a = AddVertex(aMesh, aA, aNormal);
    const uint16_t b = AddVertex(aMesh, aB, aNormal);
    const uint16_t c = AddVertex(aMesh, aC, aNormal);
    const uint16_t d = AddVertex(aMesh, aD, aNormal);
    // Both triangles share the diagonal a-c and turn the same way, so the quad faces one side as a
    // whole.
    aMesh.indices.insert(aMesh.indices.end(), {a, b, c, a, c, d});
}

void AddBoxFace(MeshData& aMesh, Vector3 aNormal, Vector3 aU, Vector3 aV)
{
    // aU x aV == aNormal, so walking -u-v, +u-v, +u+v, -u+v turns the right way.
    const Vector3 centre = aNormal * 0.5f;
    const Vector3 u = aU * 0.5f;
    const Vector3 v = aV * 0.5f;
    AddQuad(aMesh, centre - u - v, centre + u - v, centre + u + v, centre - u + v, aNormal);
}

MeshData BuildBox()
{
    MeshData mesh;
    // In each call the second vector crossed with the third gives the first, as up x forward =
    // right here. Swapping the two would turn the face inwards.
    AddBoxFace(mesh, Vector3::right(), Vector3::up(), Vector3::forward());
    AddBoxFace(mesh, Vector3::left(), Vector3::forward(), Vector3::up());
    AddBoxFace(mesh, Vector3::up(), Vector3::forward(), Vector3::right());
    AddBoxFace(mesh, Vector3::down(), Vector3::right(), Vector3::forward());
    AddBoxFace(mesh, Vector3::forward(), Vector3::right(), Vector3::up());
    AddBoxFace(mesh, Vector3::back(), Vector3::up(), Vector3::right());
    return mesh;
}

MeshData BuildPlane()
{
    MeshData mesh;
    // A zero normal puts the face's centre on the origin instead of half a unit out. Forward x
    // right is up, so the corners already turn towards +y, and only the stored normals are left to
    // fill in.
    AddBoxFace(mesh, Vector3::zero(), Vector3::forward(), Vector3::right());
    for (MeshVertex& vertex : mesh.vertices)
        vertex.normal[1] = 1.0f;
    return mesh;
}

Vector3 Around(int aSegment, int aSegments, float aRadius, float aY)
{
    // Segment 0 lies on +x and, of 4 segments, segment 1 on +z. Passing aSegments itself gives a
    // full turn, back at +x.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(aSegment) / static_cast<float>(aSegments);
    return {std::cos(angle) * aRadius, aY, std::sin(angle) * aRadius};
}

MeshData BuildCylinder(int aSegments)
{
    MeshData mesh;
    for (int i = 0; i < aSegments; ++i) {
        const Vector3 a = Around(i, aSegments, 0.5f, 0.0f);
        const Vector3 b = Around(i + 1, aSegments, 0.5f, 0.0f);
        const Vector3 up{0.0f, 0.5f, 0.0f};
        // The side point lies at radius 0.5, so doubling it gives a normal of length 1.
        // Neighbouring segments repeat the vertices on their shared edge with equal normals, so
        // the side still shades as round.
        const uint16_t a0 = AddVertex(mesh, a - up, a * 2.0f);
        const uint16_t b0 = AddVertex(mesh, b - up, b * 2.0f);
        const uint16_t b1 = AddVertex(mesh, b + up, b * 2.0f);
        const uint16_t a1 = AddVertex(mesh, a + up, a * 2.0f);
        // Angles grow from +x towards +z, so the outward order is a0, a1, b1.
        mesh.indices.insert(mesh.indices.end(), {a0, a1, b1, a0, b1, b0});
    }
    // The caps need vertices of their own because their normals point along y. The bottom cap
    // lists its rim the other way round from the top, so that both face outwards.
    for (int side = 0; side < 2; ++side) {
        const float y = side == 0 ? 0.5f : -0.5f;
        const Vector3 normal = side == 0 ? Vector3::up() : Vector3::down();
        const uint16_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
        for (int i = 0; i < aSegments; ++i) {
            const uint16_t a = AddVertex(mesh, Around(i, aSegments, 0.5f, y), normal);
            const uint16_t b = AddVertex(mesh, Around(i + 1, aSegments, 0.5f, y), normal);
            if (side == 0)
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
    return mesh;
}

MeshData BuildSphere(int aSegments, int aRings)
{
    MeshData mesh;
    for (int ring = 0; ring <= aRings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / aRings;
        const float y = std::cos(polar);
        const float radius = std::sin(polar);
        // The last column repeats the first one's place, so each ring holds aSegments + 1 vertices
        // and no segment has to wrap its index round.
        for (int i = 0; i <= aSegments; ++i) {
            const Vector3 normal = Around(i, aSegments, radius, y);
            AddVertex(mesh, normal * 0.5f, normal);
        }
    }
    const int stride = aSegments + 1;
    for (int ring = 0; ring < aRings; ++ring)
        for (int i = 0; i < aSegments; ++i) {
            // With 14 segments the stride is 15, so ring 2, segment 3 joins vertices 33 and 34 to
            // 48 and 49 on the ring below.
            const auto top = static_cast<uint16_t>(ring * stride + i);
            const auto topNext = static_cast<uint16_t>(top + 1);
            const auto bottom = static_cast<uint16_t>(top + stride);
            const auto bottomNext = static_cast<uint16_t>(bottom + 1);
            // The rings at the poles are single points: one triangle per segment there.
            if (ring != 0)
                mesh.indices.insert(mesh.indices.end(), {top, topNext, bottomNext});
            if (ring != aRings - 1)
                mesh.indices.insert(mesh.indices.end(), {top, bottomNext, bottom});
        }
    return mesh;
}

} // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape aShape) { return BuildPrimitiveMesh(aShape, kSegments, kRings); }

MeshData BuildPrimitiveMesh(PrimitiveShape aShape, int aSegments, int aRings)
{
    switch (aShape) {
    case PrimitiveShape::Box: return BuildBox();
    // The minimums keep the shapes solid: 2 segments would give a flat cylinder, and a sphere of 1
    // ring would have only its two poles.
    case PrimitiveShape::Cylinder: return BuildCylinder(std::max(aSegments, 3));
    case PrimitiveShape::Sphere: return BuildSphere(std::max(aSegments, 3), std::max(aRings, 2));
    case PrimitiveShape::Plane: return BuildPlane();
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Count: break;
    }
    return {};
}

} // namespace Engine
