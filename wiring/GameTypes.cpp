#include "wiring/GameTypes.h"

#include "assistants/AssistantTypes.h"
#include "gameplay/core/Bootstrap.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/GameplayInputTypes.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/items/ItemTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "production/coins/CoinTypes.h"
#include "production/containers/ContainerTypes.h"
#include "production/labels/FlyingLabelsController.h"
#include "production/lines/LineTypes.h"
#include "production/money/MoneyTypes.h"
#include "production/sales/SalesTypes.h"
#include "progression/areas/AreaTypes.h"
#include "progression/widgets/WidgetTypes.h"
#include "shell/ShellTypes.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameTypes.h"
#include "shell/screens/leadboard/LeadboardTypes.h"
#include "tutorial/TutorialTypes.h"
#include "wiring/StageSetUp.h"
#include "wiring/player/PlayerTypes.h"

void RegisterGameTypes(Engine::TypeRegistry& aRegistry)
{
    Brindle::RegisterShellTypes(aRegistry);
    aRegistry.AddComponent<Bootstrap, Engine::Behaviour>("Bootstrap");
    aRegistry.AddComponent<CacheCoreInstaller, Engine::Behaviour>("CacheCoreInstaller");
    aRegistry.AddComponent<GameManager, Engine::Behaviour>("GameManager");
    GameManager::SetSetUpFactory(&StageSetUp::Make);
    RegisterGameplayItemTypes(aRegistry);
    RegisterProductionContainerTypes(aRegistry);
    RegisterProgressionWidgetTypes(aRegistry);
    RegisterProgressionAreaTypes(aRegistry);
    RegisterGameplayInputTypes(aRegistry);
    RegisterGameplayPlayerTypes(aRegistry);
    Brindle::RegisterInGameTypes(aRegistry);
    Brindle::RegisterLeadboardTypes(aRegistry);
    RegisterProductionMoneyTypes(aRegistry);
    RegisterProductionCoinTypes(aRegistry);
    RegisterProductionLineTypes(aRegistry);
    RegisterProductionSalesTypes(aRegistry);
    RegisterProductionAnimalTypes(aRegistry);
    RegisterAssistantTypes(aRegistry);
    RegisterTutorialTypes(aRegistry);
    Brindle::ControllerFactories::Register(Brindle::ControllerSlot::FlyingLabels,
                                           [](Brindle::Menu& aMenu) { return aMenu.Create<FlyingLabelsController>(); });
    Brindle::ControllerFactories::Register(Brindle::ControllerSlot::TouchStick,
                                           [](Brindle::Menu& aMenu) { return aMenu.Create<TouchStickController>(); });
}
