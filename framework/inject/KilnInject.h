#pragma once

#include "framework/inject/IInjectContainer.h"
#include "framework/inject/IInjector.h"

#include <concepts>
#include <memory>

namespace Engine {
class Component;
}

namespace Kiln::Inject {

/// Holds the one global injector, installed by a bootstrapper when its scene starts.
/// Injecting before one is installed throws InjectException and injects nothing.
class KilnInject {
public:
    /// The global injector, or null before one is installed.
    [[nodiscard]] static IInjector* Injector() noexcept;
    /// Replaces the global injector; the previous one is released.
    static void SetInjector(std::shared_ptr<IInjector> aInjector) noexcept;
    /// The global injector as a container: null before one is installed; throws
    /// InjectException when the installed injector is not a container.
    [[nodiscard]] static IInjectContainer* Container();

    /// Injects aObject through the global injector, using the members of T.
    template <typename T>
    static void Inject(T* aObject)
    {
        RequireInjector().Inject<T>(aObject);
    }

    /// The same, for engine components.
    template <typename T>
        requires std::derived_from<T, Engine::Component>
    static void InjectMono(T* aMonoBehaviour)
    {
        RequireInjector().Inject<T>(aMonoBehaviour);
    }

private:
    static IInjector& RequireInjector();
};

} // namespace Kiln::Inject
