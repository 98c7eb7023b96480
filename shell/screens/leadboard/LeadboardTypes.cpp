/*
 * Makes the leaderboard's asset, record and components known to the type registry, then ties the
 * Leadboard controller slot to a factory that creates the controller on the Menu it is given.
 */
#include "shell/screens/leadboard/LeadboardTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/screens/leadboard/LeadboardController.h"
#include "shell/screens/leadboard/LeadboardFlag.h"
#include "shell/screens/leadboard/LeadboardList.h"
#include "shell/screens/leadboard/LeadboardRow.h"
#include "shell/screens/leadboard/LeadboardView.h"
#include "shell/screens/leadboard/NameData.h"
#include "shell/ui/ShellUiTypes.h"
#include "shell/ui/UIElement.h"

namespace Brindle {

void RegisterLeadboardTypes(Engine::TypeRegistry& aRegistry)
{
    RegisterShellUiTypes(aRegistry);
    aRegistry.AddAsset<NameData>("NameData");
    aRegistry.AddRecord<LeadboardFlag>("LeadboardFlag");
    aRegistry.AddComponent<LeadboardRow, UIElement>("LeadboardRow");
    aRegistry.AddComponent<LeadboardList, UIElement>("LeadboardList");
    aRegistry.AddComponent<LeadboardView, UIElement>("LeadboardView");
    // The lambda captures nothing and takes its Menu as a parameter, so no Menu has to exist yet
    // when the types are registered.
    ControllerFactories::Register(ControllerSlot::Leadboard, [](Menu& aMenu) { return aMenu.Create<LeadboardController>(); });
}

} // namespace Brindle
