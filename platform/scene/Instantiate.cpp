/*
 * Builds a copy of an object tree in two passes, then hands it to a parent or to the active scene.
 * CloneObject creates the objects and components, recording originals and copies in a CloneMap and
 * listing the component pairs. CopyFields then works through that list and copies the described
 * fields, redirecting references through the map. The tree stays detached until the end, so its
 * fields and pose are set before it is adopted.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

class CloneMap final : public CloneContext {
public:
    [[nodiscard]] Object* Remap(Object* aOriginal) const override
    {
        auto found = _copies.find(aOriginal);
        // Anything not recorded maps to itself: an object outside the cloned tree, a component
        // left out of the copy, or null.
        return found != _copies.end() ? found->second : aOriginal;
    }
    void Add(const Object& aOriginal, Object& aCopy) { _copies[&aOriginal] = &aCopy; }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

// A component still waiting for its fields. The pointers are borrowed from the two trees and the
// registry, which must outlive the list.
struct ComponentPair {
    const Component* original;
    Component* copy;
    const TypeDescriptor* type;
};

std::unique_ptr<GameObject> CloneObject(const GameObject& aOriginal, CloneMap& aMap, std::vector<ComponentPair>& aPairs)
{
    std::unique_ptr<GameObject> copy = GameObject::CreateDetached(aOriginal.name());
    copy->SetTag(aOriginal.tag());
    copy->SetLayer(aOriginal.layer());
    copy->SetActive(aOriginal.activeSelf());
    const Transform& from = aOriginal.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    aMap.Add(aOriginal, *copy);
    aMap.Add(from, to);

    const TypeRegistry& registry = TypeRegistry::Instance();
    const auto& components = aOriginal.components();
    // Starts at 1 because slot 0 is the transform, whose pose was copied above.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& component = *components[i];
        const TypeDescriptor* type = registry.TypeOf(component);
        if (type == nullptr || !type->createComponent) {
            LogConsole::LogError("Instantiate: a component of " + aOriginal.name() +
                                 " has no registered type with a factory and is left out of the copy");
            continue;
        }
        Component& added = copy->AddComponent(type->createComponent());
        aMap.Add(component, added);
        aPairs.push_back({&component, &added, type});
    }
    for (int i = 0; i < from.childCount(); ++i)
        to.AdoptChild(CloneObject(from.GetChild(i).gameObject(), aMap, aPairs));
    return copy;
}

void CopyFields(const ComponentPair& aPair, CloneMap& aMap)
{
    // Base fields first; each descriptor converts the pointer to its own type.
    std::vector<const TypeDescriptor*> chain;
    for (const TypeDescriptor* type = aPair.type; type != nullptr; type = type->base)
        chain.insert(chain.begin(), type);
    // fromObject takes a non-const pointer; the original is still only read, through the const
    // pointer below.
    auto* original = const_cast<Component*>(aPair.original);
    for (const TypeDescriptor* type : chain) {
        if (!type->fromObject)
            continue;
        const void* from = type->fromObject(original);
        void* to = type->fromObject(aPair.copy);
        for (const FieldDescriptor& field : type->fields)
            field.copy(from, to, aMap);
    }
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(aPair.original))
        static_cast<Behaviour*>(aPair.copy)->SetEnabled(behaviour->enabled());
}

} // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& aOriginal)
{
    CloneMap map;
    std::vector<ComponentPair> pairs;
    std::unique_ptr<GameObject> copy = CloneObject(aOriginal, map, pairs);
    // Fields wait until the whole tree exists, since a component may refer to a child or sibling
    // created after it, which the map would not know yet.
    for (const ComponentPair& pair : pairs)
        CopyFields(pair, map);
    return copy;
}

GameObject& Instantiate(const GameObject& aOriginal, Transform* aParent)
{
    std::unique_ptr<GameObject> copy = CloneDetached(aOriginal);
    if (aParent != nullptr)
        return aParent->AdoptChild(std::move(copy));
    return World::Current().ActiveScene().AdoptRoot(std::move(copy));
}

GameObject& Instantiate(const GameObject& aOriginal, Vector3 aPosition, Quaternion aRotation, Transform* aParent)
{
    std::unique_ptr<GameObject> copy = CloneDetached(aOriginal);
    if (aParent == nullptr) {
        // Placed before it wakes, so Awake already sees its final pose.
        copy->transform().SetPositionAndRotation(aPosition, aRotation);
        return World::Current().ActiveScene().AdoptRoot(std::move(copy));
    }
    // The pose arrives in world space but is stored relative to the parent. With an unrotated,
    // unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0).
    copy->transform().SetLocalPosition(aParent->InverseTransformPoint(aPosition));
    // Takes the parent's rotation out: if the parent is turned 90 degrees about y and the same
    // turn is wanted, the local rotation is none.
    copy->transform().SetLocalRotation(Quaternion::Inverse(aParent->rotation()) * aRotation);
    return aParent->AdoptChild(std::move(copy));
}

} // namespace Engine
