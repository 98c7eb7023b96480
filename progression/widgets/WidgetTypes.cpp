/*
 * Enters four widget behaviours into the type registry it is given, each under a name equal to its
 * class name and with Engine::Behaviour as its base. It keeps no state between calls.
 */
#include "progression/widgets/WidgetTypes.h"

#include "progression/widgets/UI_ActionBar.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"
#include "progression/widgets/UI_UpgradeStation.h"
#include "progression/widgets/UnlockableAreaTest.h"

void RegisterProgressionWidgetTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<UnlockableAreaTest, Engine::Behaviour>("UnlockableAreaTest");
    aRegistry.AddComponent<UI_UnlockableAreaNGUI, Engine::Behaviour>("UI_UnlockableAreaNGUI");
    aRegistry.AddComponent<UI_ActionBar, Engine::Behaviour>("UI_ActionBar");
    aRegistry.AddComponent<UI_UpgradeStation, Engine::Behaviour>("UI_UpgradeStation");
}
