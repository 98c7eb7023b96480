/*
 * Enters the components of conveyors and production lines into the type registry, each under a
 * text name and with its base type. The conveyor group comes first, then the lines, machines and
 * device animations. A new component of either group needs its header included above and one call
 * here.
 */
#include "production/lines/LineTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/conveyors/ConveyorMover.h"
#include "production/conveyors/FinishConveyor.h"
#include "production/conveyors/IntermediateConveyor.h"
#include "production/conveyors/MovingObjectByPoints.h"
#include "production/conveyors/MultilineConveyor.h"
#include "production/conveyors/StartConveyor.h"
#include "production/conveyors/TextureMover.h"
#include "production/lines/DeviceMover.h"
#include "production/lines/DeviceRotator.h"
#include "production/lines/DeviceWorking.h"
#include "production/lines/FactoryMachine.h"
#include "production/lines/FloorButton.h"
#include "production/lines/Line.h"
#include "production/lines/Machine.h"
#include "production/lines/Multiline.h"

void RegisterProductionLineTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<ConveyorContainer, Engine::Behaviour>("ConveyorContainer");
    aRegistry.AddComponent<MovingObjectByPoints, Engine::Behaviour>("MovingObjectByPoints");
    // The segment base is registered ahead of the three segment kinds that name it as their base.
    aRegistry.AddComponent<MultilineConveyor, Engine::Behaviour>("MultilineConveyor");
    aRegistry.AddComponent<StartConveyor, MultilineConveyor>("StartConveyor");
    aRegistry.AddComponent<IntermediateConveyor, MultilineConveyor>("IntermediateConveyor");
    aRegistry.AddComponent<FinishConveyor, MultilineConveyor>("FinishConveyor");
    aRegistry.AddComponent<TextureMover, Engine::Behaviour>("TextureMover");
    aRegistry.AddComponent<ConveyorMover, Engine::Behaviour>("ConveyorMover");

    // Only the Behaviour base is named here. Line's boost interface is not, and FloorButton
    // reaches it with a dynamic_cast from the behaviour it finds.
    aRegistry.AddComponent<Line, Engine::Behaviour>("Line");
    aRegistry.AddComponent<Machine, Engine::Behaviour>("Machine");
    aRegistry.AddComponent<FactoryMachine, Engine::Behaviour>("FactoryMachine");
    aRegistry.AddComponent<Multiline, Engine::Behaviour>("Multiline");
    aRegistry.AddComponent<FloorButton, Engine::Behaviour>("FloorButton");
    // The device types live in the Brindle namespace, but their registered names leave it out, so
    // these names must stay distinct from those of the global types.
    aRegistry.AddComponent<Brindle::DeviceRotator, Engine::Behaviour>("DeviceRotator");
    aRegistry.AddComponent<Brindle::DeviceMover, Engine::Behaviour>("DeviceMover");
    aRegistry.AddComponent<Brindle::DeviceWorking, Engine::Behaviour>("DeviceWorking");
}
