#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

/// A sphere in its object's local space; the radius grows with the largest scale axis.
class SphereCollider final : public Collider {
public:
    [[nodiscard]] Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 aCenter) noexcept
    {
        _center = aCenter;
        MarkShapeDirty();
    }
    [[nodiscard]] float radius() const noexcept { return _radius; }
    /// A negative radius is used as its magnitude.
    void SetRadius(float aRadius) noexcept
    {
        _radius = aRadius;
        MarkShapeDirty();
    }

    [[nodiscard]] WorldShape WorldPose() const override;

    static void Describe(TypeBuilder<SphereCollider>& aType);

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace Engine
