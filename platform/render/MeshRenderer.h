#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

template <typename T> class TypeBuilder;

/// The primitive meshes the renderer keeps on the GPU. Each is a unit shape centred on the
/// origin: a 1 x 1 x 1 box, a cylinder and a capsule of diameter 1 and height 1 along y, a
/// sphere of diameter 1, and a 1 x 1 plane in x-z facing +y.
enum class PrimitiveShape : uint8_t { Box, Cylinder, Sphere, Plane, Capsule, Count };

/// A procedural surface the shader lays over the lit colour, in world space so neighbouring
/// shapes join without seams: `Grass` (soft patches and fine blades), `Soil` (furrows along
/// x), `Dirt` (trodden speckles), `Wood` (planks along x). `Plain` adds nothing.
enum class SurfacePattern : uint8_t { Plain, Grass, Soil, Dirt, Wood };

/// Draws one primitive shape at its object: the unit shape scaled by `size` and moved by
/// `center` in the object's space, then placed by the transform. Lit by the scene's one
/// directional light, tinted by `color`; `emission` is added unlit (glowing parts).
/// Data: {"type": "MeshRenderer", "shape": "Box", "center": [0, 0.5, 0], "size": [1, 1, 1],
/// "color": "#d9a441", "emission": "#000000", "pattern": "Grass", "visible": true, "castShadows": false}.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    /// Every active and enabled renderer, in no particular order. Valid until the next
    /// renderer is enabled or disabled.
    [[nodiscard]] static const std::vector<MeshRenderer*>& activeRenderers() noexcept;

    [[nodiscard]] PrimitiveShape shape() const noexcept { return _shape; }
    void SetShape(PrimitiveShape aShape) noexcept { _shape = aShape; }
    /// The shape's centre in the object's space (units of the object before its scale).
    [[nodiscard]] Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 aCenter) noexcept { _center = aCenter; }
    /// The shape's extents in the object's space; the unit shape is scaled by it.
    [[nodiscard]] Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 aSize) noexcept { _size = aSize; }
    /// The lit colour; an alpha below 1 draws it see-through, after the opaque shapes.
    [[nodiscard]] Color color() const noexcept { return _color; }
    void SetColor(Color aColor) noexcept { _color = aColor; }
    /// Light of its own, added after lighting; black (the default) adds none.
    [[nodiscard]] Color emission() const noexcept { return _emission; }
    void SetEmission(Color aColor) noexcept { _emission = aColor; }
    /// Hidden renderers stay listed but draw nothing.
    [[nodiscard]] bool isVisible() const noexcept { return _isVisible; }
    void SetVisible(bool aVisible) noexcept { _isVisible = aVisible; }
    /// The procedural surface over the colour; Plain (the default) draws the colour alone.
    [[nodiscard]] SurfacePattern pattern() const noexcept { return _pattern; }
    void SetPattern(SurfacePattern aPattern) noexcept { _pattern = aPattern; }
    /// Whether the shape darkens what lies behind it from the light (on by default).
    [[nodiscard]] bool castShadows() const noexcept { return _castShadows; }
    void SetCastShadows(bool aCastShadows) noexcept { _castShadows = aCastShadows; }

    /// The unit shape's placement in the world: the transform times the centre and size.
    [[nodiscard]] Matrix4x4 ShapeToWorldMatrix() const;

    /// Notes where the shape stands this frame (aPlacement: a hash of ShapeToWorldMatrix)
    /// and returns the frames it has stood still: 0 when aPlacement differs from the one
    /// noted before, and at the first note (a shape that appears is taken as about to
    /// move), then one more each frame, saturating. The GL backend notes shadow casters
    /// once a frame to keep the moving ones apart; nothing else reads it.
    int32_t NotePlacement(uint64_t aPlacement) noexcept;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<MeshRenderer>& aType);

private:
    void Unlist() noexcept;

    PrimitiveShape _shape = PrimitiveShape::Box;
    Vector3 _center;
    Vector3 _size = Vector3::one();
    Color _color = Color::white();
    Color _emission = Color::black();
    SurfacePattern _pattern = SurfacePattern::Plain;
    bool _isVisible = true;
    bool _castShadows = true;
    int32_t _listIndex = -1; ///< slot in the active list, -1 while not listed
    int32_t _framesStill = 0; ///< see NotePlacement
    uint64_t _placement = 0;
};

} // namespace Engine
