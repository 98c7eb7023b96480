/*
 * Turns a sphere's local centre and radius into a world-space shape using its transform.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

WorldShape SphereCollider::WorldPose() const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    // Magnitudes let mirrored axes count: scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(own.TransformPoint(_center), std::fabs(_radius) * largest);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& aType)
{
    aType.Field("center", &SphereCollider::_center).Field("radius", &SphereCollider::_radius);
}

} // namespace Engine
