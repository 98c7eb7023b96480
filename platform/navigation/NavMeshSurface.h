#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

/// Marks its object as walkable ground for the navmesh built from the scene. The
/// ground is a box of `size` centred on `center` in the object's local frame; its top
/// face is where agents walk. Enabling or disabling a surface asks the navigation
/// world to rebuild the mesh from the scene at its next update, so a level's mesh is
/// built once its objects have woken.
class NavMeshSurface final : public Behaviour {
public:
    NavMeshSurface() = default;

    [[nodiscard]] Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 aCenter) noexcept { _center = aCenter; }
    [[nodiscard]] Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 aSize) noexcept { _size = aSize; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavMeshSurface>& aType);

private:
    Vector3 _center;
    Vector3 _size{10.0f, 1.0f, 10.0f};
};

} // namespace Engine
