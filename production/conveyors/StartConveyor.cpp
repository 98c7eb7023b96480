/*
 * Feeds a chain from its start tray: the last placed item leaves the tray, glides to the segment's
 * origin and joins the path when the tween completes. During the glide it is in neither the tray's
 * list nor the segment's.
 */
#include "production/conveyors/StartConveyor.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "platform/tween/Tween.h"
#include "production/conveyors/ConveyorContainer.h"

void StartConveyor::Awake()
{
    MultilineConveyor::Awake();
    if (_startContainer == nullptr)
        Engine::LogConsole::LogError("StartConveyor " + gameObject().name() + ": _startContainer is not set; the segment takes nothing");
}

void StartConveyor::Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease)
{
    MultilineConveyor::Initialize(aConveyorSpeed, aCoefficientOfSpeedIncrease);
    if (_startContainer != nullptr)
        _startContainer->Initialize();
}

void StartConveyor::OnPathEnd(Item& aItem) { RemoveItemFromConveyor(aItem); }

void StartConveyor::TakeItemFromStartContainer()
{
    if (_startContainer == nullptr || _startContainer->CurrentItems().empty())
        return;
    Item& item = *_startContainer->FindLastItem();
    // Removal comes before the new tween because it completes the tray's own tweens, which could
    // otherwise still be moving this item.
    _startContainer->RemoveItem(item);
    Engine::Transform* moved = &item.transform();
    Item* arriving = &item;
    Engine::Tween::To([moved] { return moved->position(); }, [moved](Engine::Vector3 aPosition) { moved->SetPosition(aPosition); },
                      ConveyorOrigin()->position(), MoveDuration)
        .SetLink(&item.gameObject())
        .OnComplete([this, arriving] { Arrive(*arriving); });
}

// Adding the item also starts the segment, so the next MovingItemsByConveyor call moves it towards
// the first waypoint.
void StartConveyor::Arrive(Item& aItem)
{
    aItem.transform().SetParent(ConveyorOrigin(), true);
    AddItemToConveyor(aItem);
}

void StartConveyor::Describe(Engine::TypeBuilder<StartConveyor>& aType)
{
    aType.Field("_startContainer", &StartConveyor::_startContainer);
}
