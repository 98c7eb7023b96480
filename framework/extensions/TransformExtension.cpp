/*
 * Changes one coordinate or scale factor of a transform at a time, or all three scale factors
 * together. The single-axis setters read the full vector, replace one component and write the
 * vector back through the transform's own setter. Reads and writes stay paired, position with
 * SetPosition and localPosition with SetLocalPosition, and nothing is kept between calls.
 */
#include "framework/extensions/TransformExtension.h"

#include "platform/core/Transform.h"

namespace Kiln::Extensions {

// The vector is a local copy, so changing its x has no effect on the transform until SetPosition
// stores it.
void TransformExtension::SetX(Engine::Transform& aTransform, float aX)
{
    Engine::Vector3 position = aTransform.position();
    position.x = aX;
    aTransform.SetPosition(position);
}

void TransformExtension::SetY(Engine::Transform& aTransform, float aY)
{
    Engine::Vector3 position = aTransform.position();
    position.y = aY;
    aTransform.SetPosition(position);
}

void TransformExtension::SetZ(Engine::Transform& aTransform, float aZ)
{
    Engine::Vector3 position = aTransform.position();
    position.z = aZ;
    aTransform.SetPosition(position);
}

// The untouched y and z go back through SetLocalPosition, so they must be read from
// localPosition() and not from position().
void TransformExtension::SetLocalX(Engine::Transform& aTransform, float aX)
{
    Engine::Vector3 position = aTransform.localPosition();
    position.x = aX;
    aTransform.SetLocalPosition(position);
}

void TransformExtension::SetLocalY(Engine::Transform& aTransform, float aY)
{
    Engine::Vector3 position = aTransform.localPosition();
    position.y = aY;
    aTransform.SetLocalPosition(position);
}

void TransformExtension::SetLocalZ(Engine::Transform& aTransform, float aZ)
{
    Engine::Vector3 position = aTransform.localPosition();
    position.z = aZ;
    aTransform.SetLocalPosition(position);
}

// Replaces all three factors, so it needs no read first and discards any uneven scale.
void TransformExtension::SetLocalScale(Engine::Transform& aTransform, float aValue)
{
    aTransform.SetLocalScale({aValue, aValue, aValue});
}

void TransformExtension::SetLocalScaleX(Engine::Transform& aTransform, float aX)
{
    Engine::Vector3 scale = aTransform.localScale();
    scale.x = aX;
    aTransform.SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleY(Engine::Transform& aTransform, float aY)
{
    Engine::Vector3 scale = aTransform.localScale();
    scale.y = aY;
    aTransform.SetLocalScale(scale);
}

void TransformExtension::SetLocalScaleZ(Engine::Transform& aTransform, float aZ)
{
    Engine::Vector3 scale = aTransform.localScale();
    scale.z = aZ;
    aTransform.SetLocalScale(scale);
}

} // namespace Kiln::Extensions
