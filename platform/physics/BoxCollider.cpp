/*
 * Places a box in the world from its local centre, its size and its transform's scale, and
 * registers both fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>

namespace Engine {

WorldShape BoxCollider::WorldPose() const
{
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    // Half of the scaled size without its sign: size 2 under scale -3 gives 3.
    const Vector3 half{std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f,
                       std::fabs(_size.z * scale.z) * 0.5f};
    return WorldShape::Box(own.TransformPoint(_center), own.rotation(), half);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& aType)
{
    aType.Field("center", &BoxCollider::_center).Field("size", &BoxCollider::_size);
}

} // namespace Engine
