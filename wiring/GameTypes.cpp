#include "wiring/GameTypes.h"

#include "assistants/AssistantTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "production/ProductionTypes.h"
#include "production/labels/FlyingLabelsController.h"
#include "progression/ProgressionTypes.h"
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
    // What the floors build on: the engine's animators and particles, Kiln's and the
    // shell's types (UI elements, entities, camera shakes).
    Engine::RegisterAnimationTypes(aRegistry);
    Brindle::RegisterShellTypes(aRegistry);
    Brindle::RegisterInGameTypes(aRegistry);
    Brindle::RegisterLeadboardTypes(aRegistry);

    // Each floor once, bottom to top.
    RegisterGameplayTypes(aRegistry);
    RegisterProductionTypes(aRegistry);
    RegisterProgressionTypes(aRegistry);
    RegisterAssistantTypes(aRegistry);
    RegisterTutorialTypes(aRegistry);
    RegisterGameplayPlayerTypes(aRegistry);

    // The wiring: the game's set-up and the Menu's controllers the floors provide.
    GameManager::SetSetUpFactory(&StageSetUp::Make);
    Brindle::ControllerFactories::Register(Brindle::ControllerSlot::FlyingLabels,
                                           [](Brindle::Menu& aMenu) { return aMenu.Create<FlyingLabelsController>(); });
    Brindle::ControllerFactories::Register(Brindle::ControllerSlot::TouchStick,
                                           [](Brindle::Menu& aMenu) { return aMenu.Create<TouchStickController>(); });
}
