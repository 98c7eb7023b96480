/*
 * Makes the screens available in two steps: their views, parts and data records go into the type
 * registry under fixed names, and a factory for each screen's controller goes into its Menu slot.
 * The second template argument of a component names its base type. No controller is created here;
 * that happens when a factory is called. A new screen with a controller therefore needs an entry
 * in both halves.
 */
#include "shell/screens/MenuScreenTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/screens/ScreenPopupView.h"
#include "shell/screens/debriefing/DebriefingController.h"
#include "shell/screens/debriefing/DebriefingView.h"
#include "shell/screens/debriefing/RollerEnlarger.h"
#include "shell/screens/gameover/GameOverController.h"
#include "shell/screens/gameover/GameOverView.h"
#include "shell/screens/lobby/LobbyController.h"
#include "shell/screens/lobby/LobbyView.h"
#include "shell/screens/lobby/TutorialDragToMove.h"
#include "shell/screens/lobby/TutorialTapToPlay.h"
#include "shell/screens/pause/PauseController.h"
#include "shell/screens/pause/PauseView.h"
#include "shell/screens/settings/RateUsController.h"
#include "shell/screens/settings/RateUsView.h"
#include "shell/screens/settings/SettingsController.h"
#include "shell/screens/settings/SettingsToggle.h"
#include "shell/screens/settings/SettingsView.h"
#include "shell/ui/UIElement.h"

namespace Brindle {

void RegisterMenuScreenTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<LobbyView, UIElement>("LobbyView");
    aRegistry.AddComponent<TutorialTapToPlay, UIElement>("TutorialTapToPlay");
    aRegistry.AddComponent<TutorialDragToMove, UIElement>("TutorialDragToMove");
    // Registered ahead of the debriefing, game-over, settings and rate-us views, which name it as
    // their base. A new pop-up view belongs after this line.
    aRegistry.AddComponent<ScreenPopupView, UIElement>("ScreenPopupView");
    aRegistry.AddRecord<RollerFactor>("RollerFactor");
    aRegistry.AddComponent<RollerEnlarger, UIElement>("RollerEnlarger");
    aRegistry.AddComponent<DebriefingView, ScreenPopupView>("DebriefingView");
    aRegistry.AddComponent<GameOverView, ScreenPopupView>("GameOverView");
    // The registered name differs from the C++ type name, so a lookup by name has to use
    // SettingsToggleState.
    aRegistry.AddRecord<SettingsToggleStateData>("SettingsToggleState");
    aRegistry.AddComponent<SettingsToggle, UIElement>("SettingsToggle");
    aRegistry.AddComponent<SettingsView, ScreenPopupView>("SettingsView");
    aRegistry.AddComponent<RateUsView, ScreenPopupView>("RateUsView");
    aRegistry.AddComponent<PauseView, UIElement>("PauseView");
    // The factory captures nothing and receives the menu as its argument, so the same function
    // serves whichever menu calls it, and that menu creates the controller.
    ControllerFactories::Register(ControllerSlot::Lobby, [](Menu& aMenu) { return aMenu.Create<LobbyController>(); });
    ControllerFactories::Register(ControllerSlot::Debriefing, [](Menu& aMenu) { return aMenu.Create<DebriefingController>(); });
    ControllerFactories::Register(ControllerSlot::GameOver, [](Menu& aMenu) { return aMenu.Create<GameOverController>(); });
    ControllerFactories::Register(ControllerSlot::Settings, [](Menu& aMenu) { return aMenu.Create<SettingsController>(); });
    ControllerFactories::Register(ControllerSlot::RateUs, [](Menu& aMenu) { return aMenu.Create<RateUsController>(); });
    ControllerFactories::Register(ControllerSlot::Pause, [](Menu& aMenu) { return aMenu.Create<PauseController>(); });
}

} // namespace Brindle
