#pragma once

#include "framework/inject/IInjectContainer.h"
#include "platform/core/Behaviour.h"

namespace Kiln::Inject {

/// Scene component that builds the global injection container when the engine creates it:
/// a new KilnInjectContainer replaces any installed injector, then Configure fills it.
/// A subclass that overrides Awake calls this one first.
class KilnAbstractBootstrapper : public Engine::Behaviour {
public:
    void Awake() override;

protected:
    /// Registers the scene's services; aContainer is the newly installed global injector.
    virtual void Configure(IInjectContainer& aContainer) = 0;
};

} // namespace Kiln::Inject
