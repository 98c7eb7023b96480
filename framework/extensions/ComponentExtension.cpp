/*
 * Forwards the component-level helpers to GameObjectExtension and does the copying behind CopyTo.
 * CopyComponent deals with transforms first, then requires a registered descriptor of the exact
 * type, finds or adds the target component, and has CopyFields fill it field by field. Destroying
 * the original comes last, because its fields are read until then.
 */
#include "framework/extensions/ComponentExtension.h"

#include "framework/A.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <typeinfo>

namespace Kiln::Extensions {
namespace {

/// A copy onto another object keeps every reference as it is: nothing is cloned with it.
class KeepReferences final : public Engine::CloneContext {
public:
    [[nodiscard]] Engine::Object* Remap(Engine::Object* aOriginal) const override { return aOriginal; }
};

Engine::Component* FindSameType(const Engine::GameObject& aTo, const Engine::Component& aOriginal)
{
    // Compares exact dynamic types, so a component of a class derived from aOriginal's is no
    // match.
    for (const auto& component : aTo.components())
        if (typeid(*component) == typeid(aOriginal))
            return component.get();
    return nullptr;
}

void CopyFields(const Engine::TypeDescriptor& aType, Engine::Component& aFrom, Engine::Component& aTo)
{
    // Base fields first; each level converts the pointer to its own type.
    std::vector<const Engine::TypeDescriptor*> chain;
    // Inserting at the front turns the walk from derived to base into base-first order.
    for (const Engine::TypeDescriptor* type = &aType; type != nullptr; type = type->base)
        chain.insert(chain.begin(), type);
    KeepReferences context;
    for (const Engine::TypeDescriptor* type : chain) {
        // Without a converter there is no pointer that the field copiers of this level could use,
        // so its fields are left out.
        if (!type->fromObject)
            continue;
        const void* from = type->fromObject(&aFrom);
        void* to = type->fromObject(&aTo);
        for (const Engine::FieldDescriptor& field : type->fields)
            field.copy(from, to, context);
    }
    // The enabled switch is set after the fields. The static_cast relies on aTo having the same
    // type as aFrom, which CopyComponent arranges before calling.
    if (const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(&aFrom))
        static_cast<Engine::Behaviour&>(aTo).SetEnabled(behaviour->enabled());
}

Engine::Component* CopyTransform(const Engine::Transform& aOriginal, Engine::GameObject& aTo)
{
    Engine::Transform& target = aTo.transform();
    // Local values are copied, so under a differently placed parent the world pose differs.
    target.SetLocalPosition(aOriginal.localPosition());
    target.SetLocalRotation(aOriginal.localRotation());
    target.SetLocalScale(aOriginal.localScale());
    return &target;
}

} // namespace

void ComponentExtension::AwakeAndDeactivate(Engine::Component& aComponent)
{
    GameObjectExtension::AwakeAndDeactivate(aComponent.gameObject());
}

bool ComponentExtension::IsChildOfTag(const Engine::Component& aComponent, std::string_view aTag)
{
    return GameObjectExtension::IsChildOfTag(aComponent.gameObject(), aTag);
}

bool ComponentExtension::HasOrIsChildOfTag(const Engine::Component& aComponent, std::string_view aTag)
{
    return GameObjectExtension::HasOrIsChildOfTag(aComponent.gameObject(), aTag);
}

Engine::Component* ComponentExtension::CopyComponent(Engine::Component& aOriginal, Engine::GameObject& aTo,
                                                     CopyMode aCopyMode, bool aRemoveOriginalComponent)
{
    // Every object has exactly one transform, so its pose is the thing to copy.
    if (const auto* transform = dynamic_cast<const Engine::Transform*>(&aOriginal))
        return CopyTransform(*transform, aTo);

    const Engine::TypeDescriptor* type = Engine::TypeRegistry::Instance().TypeOf(aOriginal);
    // A descriptor of a registered base would create the base type and lose the rest.
    const char* fault = nullptr;
    // The null test must stay first, since the later tests read through type.
    if (type == nullptr)
        fault = "its type is not registered";
    else if (type->type != std::type_index(typeid(aOriginal)))
        fault = "its type is not registered, only its base";
    else if (!type->createComponent)
        fault = "its type has no factory";
    if (fault != nullptr) {
        A::Error("Can't copy a component of `" + std::string(aOriginal.DisplayName()) + "` to `" + aTo.name() + "`: " +
                     fault + (type != nullptr ? " " + type->name : std::string()),
                 "ComponentExtension");
        return nullptr;
    }

    // When aTo is aOriginal's own object, the search can return aOriginal itself; the tests below
    // then skip both the copying and the destroying.
    Engine::Component* copy = aCopyMode == CopyMode::AddIfMissing ? FindSameType(aTo, aOriginal) : nullptr;
    if (copy == nullptr)
        copy = &aTo.AddComponent(type->createComponent());
    if (copy != &aOriginal)
        CopyFields(*type, aOriginal, *copy);
    if (aRemoveOriginalComponent && copy != &aOriginal)
        Engine::GameObject::Destroy(&aOriginal);
    return copy;
}

} // namespace Kiln::Extensions
