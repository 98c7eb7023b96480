/*
 * Makes the in-game display known to the engine: its components and records for building scenes
 * and templates, and its controller for the Menu. The controller is not created here; the
 * registered function creates it in whichever Menu it is given.
 */
#include "shell/screens/ingame/InGameTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/screens/ScreenTypes.h"
#include "shell/screens/ingame/ButtonsBar.h"
#include "shell/screens/ingame/CashBar.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/ingame/CrossChair.h"
#include "shell/screens/ingame/InGameView.h"
#include "shell/screens/ingame/LevelProgress.h"
#include "shell/ui/ShellUiTypes.h"
#include "shell/ui/UIElement.h"

namespace Brindle {

void RegisterInGameTypes(Engine::TypeRegistry& aRegistry)
{
    // The shell's types go first because the components below name UIElement as their base.
    RegisterShellUiTypes(aRegistry);
    RegisterScreenTypes(aRegistry);
    aRegistry.AddComponent<CashBar, UIElement>("CashBar");
    aRegistry.AddComponent<ButtonsBar, UIElement>("ButtonsBar");
    aRegistry.AddComponent<LevelProgress, UIElement>("LevelProgress");
    aRegistry.AddComponent<InGameView, UIElement>("InGameView");
    // A record rather than a component, since these items are plain values held in CrossChair's
    // items list.
    aRegistry.AddRecord<CrossChairItem>("CrossChairItem");
    aRegistry.AddComponent<CrossChair, UIElement>("CrossChair");
    // The template's own screen takes its slot of the Menu here, beside its types.
    ControllerFactories::Register(ControllerSlot::InGame, [](Menu& aMenu) { return aMenu.Create<InGameController>(); });
}

} // namespace Brindle
