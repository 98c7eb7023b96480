/*
 * Ends a chain by putting each item that finishes the path into the output tray, then dropping it
 * from the segment.
 */
#include "production/conveyors/FinishConveyor.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "production/conveyors/ConveyorContainer.h"

void FinishConveyor::Awake()
{
    MultilineConveyor::Awake();
    if (_finishContainter == nullptr)
        Engine::LogConsole::LogError("FinishConveyor " + gameObject().name() + ": _finishContainter is not set; items are left at the end of the path");
}

void FinishConveyor::Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease)
{
    MultilineConveyor::Initialize(aConveyorSpeed, aCoefficientOfSpeedIncrease);
    if (_finishContainter != nullptr)
        _finishContainter->Initialize();
}

void FinishConveyor::OnPathEnd(Item& aItem)
{
    // AddItem reparents the item and starts its move into a slot; the removal below only clears
    // this segment's bookkeeping, so the item keeps its place on the tray.
    if (_finishContainter != nullptr)
        _finishContainter->AddItem(aItem);
    RemoveItemFromConveyor(aItem);
}

void FinishConveyor::Describe(Engine::TypeBuilder<FinishConveyor>& aType)
{
    aType.Field("_finishContainter", &FinishConveyor::_finishContainter);
}
