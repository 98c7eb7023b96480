#pragma once

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"
#include "framework/inject/IServiceLocator.h"
#include "framework/inject/TypeData.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kiln::Inject {

/// The dependency-injection container: services registered by type and key, made on
/// demand, as one lazily made singleton, or given ready. Resolving IServiceLocator gives
/// the container itself.
///
/// Ownership: the container owns every object it makes, singletons and transients alike,
/// until it is destroyed; resolves hand out borrowed pointers. Ready instances stay their
/// owner's. Cycles between transient types are not detected. Main thread only.
class KilnInjectContainer final : public IInjectContainer, public IServiceLocator, public IInjector {
public:
    KilnInjectContainer();
    KilnInjectContainer(const KilnInjectContainer&) = delete;
    KilnInjectContainer& operator=(const KilnInjectContainer&) = delete;

    using IInjectContainer::Register;
    using IInjectContainer::RegisterSingleton;
    using IInjector::Inject;
    using IServiceLocator::Resolve;

    void RegisterType(const TypeId* aInterfaceType, const Type& aType, UpcastFunction aUpcast, bool aIsSingleton,
                      std::shared_ptr<void> aInstance, std::string_view aKey) override;
    [[nodiscard]] void* Resolve(TypeId aType, std::string_view aKey) override;
    /// Registers an unregistered aType as a transient of itself first, then fills every
    /// field and then every property, each in declaration order. A failed resolve stops
    /// the injection: earlier members stay set, later ones untouched.
    void* Inject(const Type& aType, void* aObject) override;

    /// Makes a new aType, injects it and returns it; the container owns it.
    void* Setup(const Type& aType);

private:
    struct Implementation {
        TypeId type;
        UpcastFunction upcast;
    };

    /// A new instance of aData's type, injected and owned by the container.
    void* MakeInjected(const TypeData& aData);
    [[nodiscard]] std::shared_ptr<void> MakeInstance(const Type& aType) const;

    std::unordered_map<TypeId, std::unordered_map<std::string, Implementation>> _types;
    std::unordered_map<TypeId, TypeData> _typeDatas;
    std::vector<std::shared_ptr<void>> _madeInstances;
};

} // namespace Kiln::Inject
