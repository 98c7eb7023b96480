/*
 * Maps a requested type and key to an implementation, and each implementation type to its data,
 * then creates and fills objects from them. Resolve and Inject call each other: injecting an
 * object resolves its members, and making a service injects it in turn. Objects travel as void
 * pointers to the implementation type until the stored upcast turns them into the requested type.
 */
#include "framework/inject/KilnInjectContainer.h"

#include "framework/inject/InjectException.h"

namespace Kiln::Inject {
namespace {

// Serves self-registration in Inject, where requested and implementation type are the same and the
// pointer needs no adjustment.
void* Identity(void* aInstance) { return aInstance; }

std::string Quoted(std::string_view aText) { return "`" + std::string(aText) + "`"; }

} // namespace

KilnInjectContainer::KilnInjectContainer()
{
    // Lets members declared as IServiceLocator receive this container. The cast matters because
    // the pointer is stored as void and read back as IServiceLocator. The registration does not
    // own it, so the container does not keep itself alive.
    RegisterSingleton<IServiceLocator>(static_cast<IServiceLocator*>(this));
}

void KilnInjectContainer::RegisterType(const TypeId* aInterfaceType, const Type& aType, UpcastFunction aUpcast,
                                       bool aIsSingleton, std::shared_ptr<void> aInstance, std::string_view aKey)
{
    const TypeId requested = aInterfaceType != nullptr ? *aInterfaceType : aType.id;
    TypeData data = TypeData::Create(aType, aIsSingleton, std::move(aInstance));
    try {
        // A key added here stays even when the type data below conflicts.
        std::unordered_map<std::string, Implementation>& keys = _types[requested];
        if (!keys.emplace(std::string(aKey), Implementation{aType.id, aUpcast}).second)
            throw InjectException("The key " + Quoted(aKey) + " is already registered for the type " +
                                  Quoted(requested.FullName()) + ".");
        // An implementation type can be registered only once, even under another key or interface.
        if (!_typeDatas.emplace(aType.id, std::move(data)).second)
            throw InjectException("The type " + Quoted(aType.id.FullName()) + " is already registered.");
    } catch (...) {
        // The specific cause travels as the inner error, since the outer message is the same for
        // each conflict.
        throw InjectException("Register type is failed!", std::current_exception());
    }
}

void* KilnInjectContainer::Resolve(TypeId aType, std::string_view aKey)
{
    const auto keys = _types.find(aType);
    if (keys == _types.end())
        throw InjectException("The type " + Quoted(aType.Name()) + " is not registered.");
    // An unknown key does not fall back to the default registration.
    const auto implementation = keys->second.find(std::string(aKey));
    if (implementation == keys->second.end())
        throw InjectException("There is no implementation registered with the key " + Quoted(aKey) +
                              " for the type " + Quoted(aType.FullName()) + ".");

    const Implementation found = implementation->second;
    TypeData& data = _typeDatas.at(found.type);
    if (!data.IsSingleton())
        return found.upcast(MakeInjected(data));
    // A ready instance passed at registration is already set, so it skips creation and injection.
    if (!data.Instance()) {
        std::shared_ptr<void> instance = MakeInstance(data.GetType());
        Inject(data.GetType(), instance.get());
        // Stored only after injection succeeds: if a member fails to resolve, the singleton stays
        // unset and the next Resolve tries again.
        data.SetInstance(std::move(instance));
    }
    return found.upcast(data.Instance().get());
}

void* KilnInjectContainer::Inject(const Type& aType, void* aObject)
{
    auto data = _typeDatas.find(aType.id);
    // Registering the type explicitly after this point throws, because its type data already
    // exists.
    if (data == _typeDatas.end()) {
        // Consumers are never registered by hand: the first injection makes each one a
        // transient service of its own type.
        RegisterType(nullptr, aType, &Identity, false, nullptr, {});
        data = _typeDatas.find(aType.id);
    }
    // Map nodes stay put while resolves below register further types.
    const TypeData& typeData = data->second;
    // Fields are assigned before properties. If a resolve throws, the members assigned so far keep
    // their values.
    for (const InjectMember& field : typeData.Fields())
        field.assign(aObject, Resolve(field.declaredType, field.attribute.Key()));
    for (const InjectMember& property : typeData.Properties())
        property.assign(aObject, Resolve(property.declaredType, property.attribute.Key()));
    return aObject;
}

// Makes a new object even for a singleton type and returns it as aType, without an upcast.
void* KilnInjectContainer::Setup(const Type& aType)
{
    std::shared_ptr<void> instance = MakeInstance(aType);
    Inject(aType, instance.get());
    _madeInstances.push_back(instance);
    return instance.get();
}

void* KilnInjectContainer::MakeInjected(const TypeData& aData)
{
    std::shared_ptr<void> instance = MakeInstance(aData.GetType());
    Inject(aData.GetType(), instance.get());
    // The list shares ownership, so the raw pointer stays valid after the local one is gone. An
    // object whose injection throws never gets here and is released.
    _madeInstances.push_back(instance);
    return instance.get();
}

std::shared_ptr<void> KilnInjectContainer::MakeInstance(const Type& aType) const
{
    if (aType.create == nullptr)
        throw InjectException("The type " + Quoted(aType.id.FullName()) +
                              " cannot be made: it has no public constructor without arguments.");
    return aType.create();
}

} // namespace Kiln::Inject
