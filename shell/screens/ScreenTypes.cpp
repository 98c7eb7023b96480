/*
 * Adds the shell's screen components to the type registry, with UIElement as their base, and gives
 * two controller slots the functions that build their controllers. The shell UI types are
 * registered before the components here, and the menu screens after them.
 */
#include "shell/screens/ScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/screens/MenuScreenTypes.h"
#include "shell/screens/healthbar/HealthBarItem.h"
#include "shell/screens/healthbar/HealthBarView.h"
#include "shell/screens/popup/PopupNotifyController.h"
#include "shell/screens/popup/PopupNotifyView.h"
#include "shell/screens/transition/TransitionController.h"
#include "shell/screens/transition/TransitionView.h"
#include "shell/ui/PreloaderView.h"
#include "shell/ui/ShellUiTypes.h"
#include "shell/ui/UIElement.h"

namespace Brindle {

void RegisterScreenTypes(Engine::TypeRegistry& aRegistry)
{
    RegisterShellUiTypes(aRegistry);
    aRegistry.AddComponent<PreloaderView, UIElement>("PreloaderView");
    aRegistry.AddComponent<TransitionView, UIElement>("TransitionView");
    aRegistry.AddComponent<PopupNotifyView, UIElement>("PopupNotifyView");
    // A record has no base type to name, unlike the components around it.
    aRegistry.AddRecord<HealthBarVisual>("HealthBarVisual");
    aRegistry.AddComponent<HealthBarItem, UIElement>("HealthBarItem");
    aRegistry.AddComponent<HealthBarView, UIElement>("HealthBarView");
    // The health bars follow the same contract but no slot: a game that wants them creates them.
    ControllerFactories::Register(ControllerSlot::Transition, [](Menu& aMenu) { return aMenu.Create<TransitionController>(); });
    RegisterMenuScreenTypes(aRegistry);
    // Nothing is created at this point: the lambda makes the controller when it is called with a
    // Menu.
    ControllerFactories::Register(ControllerSlot::PopupNotify,
                                  [](Menu& aMenu) { return aMenu.Create<PopupNotifyController>(); });
}

} // namespace Brindle
