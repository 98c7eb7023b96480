#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace Engine {

/// Clones an object with its components (editor fields copied) and children. References
/// that point inside the cloned hierarchy are remapped to the copies; the rest are kept.
/// The copy keeps the original's local pose and becomes the last child of aParent, or a
/// root of the active scene; it wakes as soon as it is in a live scene.
GameObject& Instantiate(const GameObject& aOriginal, Transform* aParent = nullptr);
/// As above, then placed at a world position and rotation.
GameObject& Instantiate(const GameObject& aOriginal, Vector3 aPosition, Quaternion aRotation, Transform* aParent = nullptr);
/// Clones the object of a component and returns the copy's matching component.
template <typename T>
T& Instantiate(const T& aComponent, Transform* aParent = nullptr)
{
    const auto& components = aComponent.gameObject().components();
    size_t index = 0;
    while (components[index].get() != &aComponent)
        ++index;
    GameObject& copy = Instantiate(aComponent.gameObject(), aParent);
    return *static_cast<T*>(copy.components()[index].get());
}

/// The copy, detached from every scene (loaders build with it).
std::unique_ptr<GameObject> CloneDetached(const GameObject& aOriginal);

} // namespace Engine
