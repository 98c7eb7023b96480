#pragma once

#include "framework/inject/Type.h"

#include <concepts>
#include <memory>
#include <string_view>

namespace Kiln::Inject {

/// Registration of services. Every conflict (a key already used for the requested type, an
/// implementation type registered before) throws InjectException "Register type is failed!".
class IInjectContainer {
public:
    virtual ~IInjectContainer() = default;

    /// T as itself under the default key; every resolve makes a new T.
    template <typename T>
    void Register()
    {
        RegisterType(nullptr, Type::Of<T>(), &Upcast<T, T>, false, nullptr, {});
    }

    /// TInterface under aKey; every resolve makes a new TClass.
    template <typename TInterface, typename TClass>
        requires std::derived_from<TClass, TInterface>
    void Register(std::string_view aKey = {})
    {
        const TypeId interfaceType = TypeId::Of<TInterface>();
        RegisterType(&interfaceType, Type::Of<TClass>(), &Upcast<TInterface, TClass>, false, nullptr, aKey);
    }

    /// T as itself under the default key; the first resolve makes the one T.
    template <typename T>
    void RegisterSingleton()
    {
        RegisterType(nullptr, Type::Of<T>(), &Upcast<T, T>, true, nullptr, {});
    }

    /// T under aKey; every resolve returns aInstance, which the container never injects and
    /// never owns: its owner keeps it alive while the container is in use.
    template <typename T>
    void RegisterSingleton(T* aInstance, std::string_view aKey = {})
    {
        RegisterType(nullptr, Type::Of<T>(), &Upcast<T, T>, true, std::shared_ptr<void>(std::shared_ptr<void>(), aInstance),
                     aKey);
    }

    /// TInterface under aKey; the first resolve makes the one TClass.
    template <typename TInterface, typename TClass>
        requires std::derived_from<TClass, TInterface>
    void RegisterSingleton(std::string_view aKey = {})
    {
        const TypeId interfaceType = TypeId::Of<TInterface>();
        RegisterType(&interfaceType, Type::Of<TClass>(), &Upcast<TInterface, TClass>, true, nullptr, aKey);
    }

    /// Turns a pointer to the implementation into a pointer to the requested type.
    using UpcastFunction = void* (*)(void* aInstance);

    /// Registers aType under the requested type (aInterfaceType, or aType when null) and aKey.
    virtual void RegisterType(const TypeId* aInterfaceType, const Type& aType, UpcastFunction aUpcast,
                              bool aIsSingleton, std::shared_ptr<void> aInstance, std::string_view aKey) = 0;

private:
    template <typename TInterface, typename TClass>
    static void* Upcast(void* aInstance)
    {
        return static_cast<TInterface*>(static_cast<TClass*>(aInstance));
    }
};

} // namespace Kiln::Inject
