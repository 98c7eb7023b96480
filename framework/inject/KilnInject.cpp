/*
 * Keeps the global injector in one shared pointer that the accessors read and SetInjector
 * replaces.
 */
#include "framework/inject/KilnInject.h"

#include "framework/inject/InjectException.h"

namespace Kiln::Inject {
namespace {

// A function-local static is constructed on first use, so it is ready even during other static
// initialization.
std::shared_ptr<IInjector>& GlobalInjector()
{
    static std::shared_ptr<IInjector> injector;
    return injector;
}

} // namespace

IInjector* KilnInject::Injector() noexcept { return GlobalInjector().get(); }

void KilnInject::SetInjector(std::shared_ptr<IInjector> aInjector) noexcept { GlobalInjector() = std::move(aInjector); }

IInjectContainer* KilnInject::Container()
{
    IInjector* injector = Injector();
    if (injector == nullptr)
        return nullptr;
    // The two interfaces are unrelated, so this cross-cast succeeds only for an object that
    // implements both.
    auto* container = dynamic_cast<IInjectContainer*>(injector);
    if (container == nullptr)
        throw InjectException("The installed injector is not an IInjectContainer.");
    return container;
}

IInjector& KilnInject::RequireInjector()
{
    IInjector* injector = Injector();
    if (injector == nullptr)
        throw InjectException("No injector is installed: a bootstrapper installs one when its scene starts.");
    return *injector;
}

} // namespace Kiln::Inject
