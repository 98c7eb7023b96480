/*
 * Installs the new container as the global injector before Configure runs, so registration code
 * can already inject through KilnInject.
 */
#include "framework/inject/KilnAbstractBootstrapper.h"

#include "framework/inject/KilnInject.h"
#include "framework/inject/KilnInjectContainer.h"

#include <memory>

namespace Kiln::Inject {

void KilnAbstractBootstrapper::Awake()
{
    auto container = std::make_shared<KilnInjectContainer>();
    KilnInject::SetInjector(container);
    Configure(*container);
}

} // namespace Kiln::Inject
