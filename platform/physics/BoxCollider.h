#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

/// A box in its object's local space: centre and full size before the transform's scale.
class BoxCollider final : public Collider {
public:
    [[nodiscard]] Vector3 center() const noexcept { return _center; }
    /// Takes effect at the next physics step (bounds() follows at once).
    void SetCenter(Vector3 aCenter) noexcept
    {
        _center = aCenter;
        MarkShapeDirty();
    }
    [[nodiscard]] Vector3 size() const noexcept { return _size; }
    /// Negative components are used as their magnitude.
    void SetSize(Vector3 aSize) noexcept
    {
        _size = aSize;
        MarkShapeDirty();
    }

    [[nodiscard]] WorldShape WorldPose() const override;

    static void Describe(TypeBuilder<BoxCollider>& aType);

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

} // namespace Engine
