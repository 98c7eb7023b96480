/*
 * Links segments into a chain: speed settings and boosts apply here first and then go to the next
 * segment, which repeats this if it is also a middle one. A missing next segment ends the chain.
 */
#include "production/conveyors/IntermediateConveyor.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "production/conveyors/StartConveyor.h"

#include <stdexcept>
#include <string>

void IntermediateConveyor::Start() { CheckChain(); }

// A null next segment passes, because dynamic_cast of a null pointer gives null.
void IntermediateConveyor::CheckChain() const
{
    // The one configuration fault that is thrown rather than logged: a chain leading back
    // into a start segment would take items from a tray mid-way.
    if (dynamic_cast<const StartConveyor*>(_nextConveyorAfterMe) != nullptr)
        throw std::logic_error(gameObject().name() + " The starting container cannot be used as a starting container");
}

void IntermediateConveyor::EnableBoost()
{
    MultilineConveyor::EnableBoost();
    if (_nextConveyorAfterMe != nullptr)
        _nextConveyorAfterMe->EnableBoost();
}

void IntermediateConveyor::DisableBoost()
{
    MultilineConveyor::DisableBoost();
    if (_nextConveyorAfterMe != nullptr)
        _nextConveyorAfterMe->DisableBoost();
}

void IntermediateConveyor::Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease)
{
    MultilineConveyor::Initialize(aConveyorSpeed, aCoefficientOfSpeedIncrease);
    if (_nextConveyorAfterMe != nullptr)
        _nextConveyorAfterMe->Initialize(aConveyorSpeed, aCoefficientOfSpeedIncrease);
}

// The next segment creates a path record only on the item's first move, so the removal after the
// hand-over cannot drop it, even if both share one path.
void IntermediateConveyor::OnPathEnd(Item& aItem)
{
    if (_nextConveyorAfterMe != nullptr)
        _nextConveyorAfterMe->AddItemToConveyor(aItem);
    RemoveItemFromConveyor(aItem);
}
