/*
 * Answers lookups over a flat list of type descriptors, by registered name, by C++ type or from a
 * live object. Descriptors link to their base, and field, method and kinship queries climb that
 * chain from the derived type upward. New descriptors enter through Insert, which may hand back an
 * earlier one instead.
 */
#include "platform/scene/TypeRegistry.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/EngineTypes.h"

#include <algorithm>

namespace Engine {

const FieldDescriptor* TypeDescriptor::FindField(std::string_view aName) const
{
    // The type's own fields come first, so a field redeclared under the same name hides the
    // base's.
    for (const TypeDescriptor* current = this; current != nullptr; current = current->base)
        for (const FieldDescriptor& field : current->fields)
            if (field.name == aName)
                return &field;
    return nullptr;
}

const MethodDescriptor* TypeDescriptor::FindMethod(std::string_view aName) const
{
    for (const TypeDescriptor* current = this; current != nullptr; current = current->base)
        for (const MethodDescriptor& method : current->methods)
            if (method.name == aName)
                return &method;
    return nullptr;
}

bool TypeDescriptor::IsA(const TypeDescriptor& aOther) const
{
    for (const TypeDescriptor* current = this; current != nullptr; current = current->base)
        if (current == &aOther)
            return true;
    return false;
}

TypeRegistry& TypeRegistry::Instance()
{
    // The pointer is never deleted, so descriptors stay valid during static destruction.
    // Registration gets the registry as an argument because calling Instance() from there would
    // re-enter this initialisation.
    static TypeRegistry* registry = [] {
        auto* created = new TypeRegistry();
        RegisterEngineTypes(*created);
        return created;
    }();
    return *registry;
}

TypeDescriptor& TypeRegistry::Insert(std::unique_ptr<TypeDescriptor> aDescriptor)
{
    // Registering a type twice keeps the first description: registration functions
    // may run more than once (tests, tools).
    for (const auto& existing : _types) {
        if (existing->type == aDescriptor->type)
            return *existing;
        if (existing->name == aDescriptor->name) {
            LogConsole::LogError("type name \"" + existing->name + "\" is registered twice for different types");
            return *existing;
        }
    }
    // Growing the vector moves only the owning pointers, so references returned earlier and base
    // links stay valid.
    _types.push_back(std::move(aDescriptor));
    return *_types.back();
}

const TypeDescriptor* TypeRegistry::Find(std::string_view aName) const
{
    for (const auto& type : _types)
        if (type->name == aName)
            return type.get();
    return nullptr;
}

const TypeDescriptor* TypeRegistry::Find(std::type_index aType) const
{
    for (const auto& type : _types)
        if (type->type == aType)
            return type.get();
    return nullptr;
}

const TypeDescriptor* TypeRegistry::TypeOf(const Object& aObject) const
{
    if (const TypeDescriptor* exact = Find(std::type_index(typeid(aObject))))
        return exact;
    // An unregistered subclass: the most derived registered type it converts to.
    const TypeDescriptor* best = nullptr;
    for (const auto& type : _types) {
        if (!type->fromObject || type->fromObject(const_cast<Object*>(&aObject)) == nullptr)
            continue;
        // A candidate replaces the best only if it derives from it. With A and its subclass B
        // registered, an unregistered subclass of B yields B in either list order.
        if (best == nullptr || type->IsA(*best))
            best = type.get();
    }
    return best;
}

} // namespace Engine
