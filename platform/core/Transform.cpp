/*
 * Maintains a tree of poses in which a parent owns its children's objects and a child points back
 * without owning. Pose setters store local values and mark the subtree dirty, and world matrices
 * are rebuilt when next read, ancestors first. World setters convert their input to local values
 * through the parent. Reparenting moves the owning pointer from one list to another, then restores
 * the world pose if asked and refreshes activation last.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Engine {

Transform::~Transform()
{
    // Children go last to first, so siblings see a consistent list while they go.
    while (!_children.empty())
        _children.pop_back();
}

// Relies on the rule that everything below a dirty transform is dirty too. localToWorldMatrix
// keeps it by cleaning the parent before the child, so the early return cannot skip a descendant
// with a clean cached matrix.
void Transform::MarkDirty()
{
    _hasChanged = true;
    if (_isDirty)
        return; // children were marked when this one was
    _isDirty = true;
    for (const auto& child : _children)
        child->transform().MarkDirty();
}

void Transform::SetLocalPosition(Vector3 aPosition)
{
    _localPosition = aPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion aRotation)
{
    _localRotation = aRotation.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 aScale)
{
    _localScale = aScale;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    if (_isDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The recursive call brings each dirty ancestor up to date before this matrix is marked
        // clean.
        _localToWorld = _parent != nullptr ? _parent->localToWorldMatrix() * local : local;
        _isDirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::position() const
{
    const Matrix4x4& matrix = localToWorldMatrix();
    return {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]};
}

void Transform::SetPosition(Vector3 aPosition)
{
    // The parent's whole matrix is undone, scale included: under an unrotated parent at x 10 with
    // scale 2, world x 14 becomes local x 2.
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(aPosition) : aPosition);
}

Quaternion Transform::rotation() const
{
    return _parent != nullptr ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion aRotation)
{
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->rotation()) * aRotation : aRotation);
}

void Transform::SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation)
{
    SetPosition(aPosition);
    SetRotation(aRotation);
}

Vector3 Transform::lossyScale() const
{
    return _parent != nullptr ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::InverseTransformPoint(Vector3 aPoint) const
{
    return localToWorldMatrix().inverse().MultiplyPoint3x4(aPoint);
}

void Transform::LookAt(Vector3 aWorldPoint, Vector3 aUp)
{
    const Vector3 direction = aWorldPoint - position();
    // Points closer than about one millionth of a unit give no usable direction, so the rotation
    // stays as it is.
    if (direction.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, aUp));
}

Transform& Transform::root()
{
    Transform* current = this;
    while (current->_parent != nullptr)
        current = current->_parent;
    return *current;
}

Transform& Transform::GetChild(int aIndex) const { return _children[static_cast<size_t>(aIndex)]->transform(); }

Transform* Transform::Find(std::string_view aPath) const
{
    const size_t slash = aPath.find('/');
    // For "Arm/Hand" the head is "Arm" and the recursion looks for "Hand" below it. Without a
    // slash, substr takes the whole text.
    const std::string_view head = aPath.substr(0, slash);
    for (const auto& child : _children) {
        if (child->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return &child->transform();
        // A failed search does not end the loop, because a later sibling of the same name may hold
        // the rest of the path.
        if (Transform* found = child->transform().Find(aPath.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Searches linearly, among the scene's roots for an object without a parent. A root outside a
// scene gives 0.
int Transform::GetSiblingIndex() const
{
    if (_parent == nullptr) {
        const Scene* scene = gameObject()._scene;
        if (scene == nullptr)
            return 0;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (&scene->GetRoot(i) == &gameObject())
                return i;
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject())
            return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int aIndex)
{
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    const int current = GetSiblingIndex();
    // Clamping lets SetAsLastSibling pass INT32_MAX.
    const int target = std::clamp(aIndex, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target)
        return;
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The target is the final index, counted after the removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    siblings.insert(siblings.begin() + target, std::move(owned));
}

bool Transform::IsChildOf(const Transform& aAncestor) const
{
    for (const Transform* current = this; current != nullptr; current = current->_parent)
        if (current == &aAncestor)
            return true;
    return false;
}

// The returned pointer is the object's only owner, so a caller that drops it destroys the object.
// Null means there was no parent.
std::unique_ptr<GameObject> Transform::DetachFromParent()
{
    if (_parent == nullptr)
        return nullptr;
    auto& siblings = _parent->_children;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& aOwned) { return aOwned.get() == &gameObject(); });
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    MarkDirty();
    return owned;
}

void Transform::AttachChild(std::unique_ptr<GameObject> aChild, int aIndex)
{
    Transform& child = aChild->transform();
    child._parent = this;
    // A scene pointer is stored on root objects only, so one that becomes a child gives its own
    // up.
    aChild->_scene = nullptr;
    const size_t index = std::min(static_cast<size_t>(std::max(aIndex, 0)), _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(aChild));
    child._isDirty = false; // force MarkDirty to walk the moved subtree
    child.MarkDirty();
}

GameObject& Transform::AdoptChild(std::unique_ptr<GameObject> aChild)
{
    GameObject& child = *aChild;
    AttachChild(std::move(aChild), childCount());
    child.RefreshHierarchyActivation();
    return child;
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays)
{
    if (aParent == _parent)
        return;
    // IsChildOf counts the transform itself, so this also refuses making an object its own parent.
    if (aParent != nullptr && aParent->IsChildOf(*this))
        return; // would make a cycle
    GameObject& object = gameObject();
    // The world pose and the scene are read before detaching, because both depend on the ancestors
    // the object is about to leave.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned;
    Scene* formerScene = object.scene();
    if (_parent != nullptr)
        owned = DetachFromParent();
    else if (object._scene != nullptr)
        owned = object._scene->ReleaseRoot(object);
    // An object that is neither a child nor a scene's root has its owner elsewhere, so there is no
    // pointer to move.
    if (!owned)
        return;

    if (aParent != nullptr) {
        aParent->AttachChild(std::move(owned), aParent->childCount());
    } else {
        Scene* scene = formerScene != nullptr ? formerScene : &World::Current().ActiveScene();
        owned->_scene = scene;
        // The root is added directly, not through AdoptRoot, which would refresh activation before
        // the world pose is restored below.
        scene->_roots.push_back(std::move(owned));
    }
    if (aWorldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = aParent != nullptr ? aParent->lossyScale() : Vector3::one();
        auto safeDivide = [](float aValue, float aBy) { return aBy != 0.0f ? aValue / aBy : aValue; };
        // A world scale of 6 under a parent scale of 2 becomes 3. On an axis where the parent's
        // scale is 0, the world value is stored unchanged.
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    object.RefreshHierarchyActivation();
}

// Each SetParent call takes the last child off the list, which ends the loop. The children join
// the scene's roots in reverse: A, B, C arrive as C, B, A.
void Transform::DetachChildren()
{
    while (!_children.empty())
        _children.back()->transform().SetParent(nullptr, true);
}

} // namespace Engine
