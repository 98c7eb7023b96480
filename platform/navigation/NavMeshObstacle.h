#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace Engine {

class NavigationWorld;

/// A box that agents may not walk through while it is enabled: a door, a gate, a
/// barrier. With `carving` it is cut out of the navmesh (widened by the agent radius)
/// while enabled and restored when disabled; the change is carved over the next
/// frames and agents re-plan once it is done. An obstacle that moves more than
/// `moveThreshold` is carved again at its new place. Without `carving` it is only
/// registered and agents ignore it. Size and centre are in the object's local frame
/// (scaled by its world scale); only its rotation about the vertical axis is used.
class NavMeshObstacle final : public Behaviour {
public:
    NavMeshObstacle() = default;

    [[nodiscard]] Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 aCenter);
    [[nodiscard]] Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 aSize);
    [[nodiscard]] bool carving() const noexcept { return _carving; }
    void SetCarving(bool aCarving);
    /// Movement (metres) after which a carving obstacle is carved again.
    [[nodiscard]] float moveThreshold() const noexcept { return _moveThreshold; }
    void SetMoveThreshold(float aMetres) noexcept { _moveThreshold = aMetres < 0.0f ? 0.0f : aMetres; }
    /// True while its cut-out is part of the mesh or queued to be.
    [[nodiscard]] bool isCarved() const noexcept { return !_pieces.empty(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavMeshObstacle>& aType);

private:
    friend class NavigationWorld;

    void MarkChanged();

    Vector3 _center;
    Vector3 _size = Vector3::one();
    bool _carving = true;
    float _moveThreshold = 0.1f;

    NavigationWorld* _world = nullptr; ///< set while enabled
    std::vector<uint32_t> _pieces;      ///< carved pieces in the tile cache
    bool _isDirty = false;              ///< its carving is out of date: remove the old pieces, add new ones
    bool _isAdding = false;             ///< old pieces are gone; new ones are being added
    Vector3 _carvedPosition;
    Quaternion _carvedRotation;
};

} // namespace Engine
