#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

/// Position, rotation and scale of an object relative to its parent, and the ordered
/// list of its children, which it owns. The world matrix is cached and recomputed only
/// after a change of this transform or an ancestor.
class Transform final : public Component {
public:
    [[nodiscard]] Vector3 localPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vector3 aPosition);
    [[nodiscard]] Quaternion localRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(Quaternion aRotation);
    [[nodiscard]] Vector3 localScale() const noexcept { return _localScale; }
    void SetLocalScale(Vector3 aScale);
    [[nodiscard]] Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 aDegrees) { SetLocalRotation(Quaternion::Euler(aDegrees)); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 aPosition);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion aRotation);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 aDegrees) { SetRotation(Quaternion::Euler(aDegrees)); }
    void SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation);
    /// World scale, ignoring shear from rotated non-uniform parents.
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 aForward) { SetRotation(Quaternion::LookRotation(aForward)); }

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 aPoint) const { return localToWorldMatrix().MultiplyPoint3x4(aPoint); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 aPoint) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 aDirection) const { return rotation() * aDirection; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 aDirection) const
    {
        return Quaternion::Inverse(rotation()) * aDirection;
    }
    [[nodiscard]] Vector3 TransformVector(Vector3 aVector) const { return localToWorldMatrix().MultiplyVector(aVector); }

    void Translate(Vector3 aOffset) { SetPosition(position() + aOffset); }
    void Rotate(Vector3 aEulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(aEulerDegrees)); }
    void LookAt(Vector3 aWorldPoint, Vector3 aUp = Vector3::up());

    [[nodiscard]] Transform* parent() const noexcept { return _parent; }
    /// Moves this object under aParent (a root of its scene when null), last among the
    /// children. aWorldPositionStays keeps the world pose; otherwise the local one.
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);
    /// Takes ownership of a detached object as the last child, keeping its local pose.
    GameObject& AdoptChild(std::unique_ptr<GameObject> aChild);
    [[nodiscard]] Transform& root();
    [[nodiscard]] int childCount() const noexcept { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform& GetChild(int aIndex) const;
    /// Direct child with this name, or a '/'-separated path below this transform.
    [[nodiscard]] Transform* Find(std::string_view aPath) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    [[nodiscard]] bool IsChildOf(const Transform& aAncestor) const;
    void DetachChildren();

    /// Set by every change of the pose; cleared by whoever consumes it (physics).
    [[nodiscard]] bool hasChanged() const noexcept { return _hasChanged; }
    void SetHasChanged(bool aChanged) noexcept { _hasChanged = aChanged; }

    ~Transform() override;

private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;

    void MarkDirty();
    std::unique_ptr<GameObject> DetachFromParent();
    void AttachChild(std::unique_ptr<GameObject> aChild, int aIndex);

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    mutable Matrix4x4 _localToWorld;
    mutable bool _isDirty = true;
    bool _hasChanged = true;
};

} // namespace Engine
