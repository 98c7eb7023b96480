/*
 * Turns feed into products with one endless routine. Initialize sets up the trays and starts
 * Business, which waits, asks CanProduce, lets the animal eat, then takes a feed item off its tray
 * and tweens it to the origin. The tween's completion calls Produce, which gives the feed back to
 * the pool and puts the product on the other tray. _isEating covers that path until StopEating.
 * Enabling the object again does not restart the routine; that takes another Initialize.
 */
#include "production/animals/Animal.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "production/animals/IManufacturer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/sales/ReturnToPool.h"

void Animal::Describe(Engine::TypeBuilder<Animal>& aType)
{
    aType.Field("_startContainer", &Animal::_startContainer)
        .Field("_endContainer", &Animal::_endContainer)
        .Field("_originPosition", &Animal::_originPosition)
        .Field("_containerCheckDelay", &Animal::_containerCheckDelay)
        .Field("_productionDelay", &Animal::_productionDelay)
        .Field("_maximumNumberInputItems", &Animal::_maximumNumberInputItems)
        .Field("_maximumNumberOutputItems", &Animal::_maximumNumberOutputItems)
        .Method("PlayUnlockAnimation", &Animal::PlayUnlockAnimation)
        .Method("Initialize", &Animal::Initialize);
}

void Animal::Start()
{
    Initialize();
}

void Animal::Initialize()
{
    // The routine waits on these working copies, so calling Initialize puts changed delays back to
    // the values set in data.
    _currentContainerCheckDelay = _containerCheckDelay;
    _currentProductionDelay = _productionDelay;
    if (_startContainer == nullptr || _endContainer == nullptr) {
        Engine::LogConsole::LogError("Animal " + gameObject().name() + ": a tray is missing (_startContainer, _endContainer)");
        return;
    }
    _startContainer->Initialize(_maximumNumberInputItems);
    _endContainer->Initialize(_maximumNumberOutputItems);
    // Stopped before the new start, or a second Initialize would leave two loops feeding from the
    // same trays.
    StopRoutine(_businessCoroutine);
    // Taken before the routine starts: its first check may come before anything else runs.
    _manufacturer = GetComponent<IManufacturer>();
    if (_manufacturer == nullptr) {
        Engine::LogConsole::LogError("Animal " + gameObject().name() + ": no Chicken, Cow or other IManufacturer on the pen");
        return;
    }
    // An inactive pen has its trays and species ready but no routine, so Initialize must be called
    // again once it is active.
    if (!gameObject().activeInHierarchy())
        return;
    _businessCoroutine = StartRoutine(Business());
}

void Animal::OnDisable()
{
    // The routine stops with the object; an interrupted meal must not leave the animal eating.
    if (_isEating)
        StopEating();
}

Engine::Routine Animal::Business()
{
    for (;;) {
        // With a check delay of 1 s and 3 s of eating, a round takes 4 s. The feed's flight of
        // 0.125 s overlaps the next wait.
        co_await Engine::WaitForSeconds{_currentContainerCheckDelay};
        if (!CanProduce())
            continue;
        _isEating = true;
        _manufacturer->ActionBeforeGenerateItem();
        co_await Engine::WaitForSeconds{_currentProductionDelay};

        // Looked up again after the wait, since the tray may have been emptied while the animal
        // was eating.
        Item* feed = _startContainer->CurrentItems().empty() ? nullptr : _startContainer->FindLastItem();
        if (feed == nullptr) {
            StopEating();
            continue;
        }
        _startContainer->RemoveItem(*feed);
        // A meal still on its way is eaten first, so every feed item makes its product.
        _feedTween.Kill(true);
        // The tween's functions hold plain pointers to the feed and its transform, so the item
        // must stay alive until Produce has returned it to the pool.
        Engine::Transform* moved = &feed->transform();
        const Engine::Vector3 target = _originPosition != nullptr ? _originPosition->position() : transform().position();
        _feedTween = Engine::Tween::To([moved] { return moved->position(); }, [moved](Engine::Vector3 aValue) { moved->SetPosition(aValue); },
                                       target, FeedMoveDuration)
                         .SetLink(this)
                         .OnComplete([this, feed] { Produce(*feed); });
        // The next check waits a full delay from here, not from the product's landing.
    }
}

bool Animal::CanProduce() const
{
    // With limits of 5 feed and 3 products, 2 feed and 2 products allow a round; 3 products or 6
    // feed do not.
    const int feed = static_cast<int>(_startContainer->CurrentItems().size());
    const int produce = static_cast<int>(_endContainer->CurrentItems().size());
    return feed >= 1 && feed <= _maximumNumberInputItems && produce < _maximumNumberOutputItems;
}

void Animal::Produce(Item& aFeed)
{
    // The feed is used up even if no product can be spawned below, and aFeed must not be touched
    // after this.
    ReturnToPool(aFeed.gameObject());
    Item* product = _manufacturer != nullptr ? _manufacturer->GenerateItem() : nullptr;
    if (product == nullptr) {
        Engine::LogConsole::LogError("Animal " + gameObject().name() + ": no product could be spawned");
        StopEating();
        return;
    }
    Engine::GameObject& object = product->gameObject();
    // Moved while inactive, so the product is already at its place when activation runs.
    object.SetActive(false);
    object.transform().SetPosition(_originPosition != nullptr ? _originPosition->position() : transform().position());
    object.SetActive(true);
    _endContainer->AddItem(*product);
    StopEating();
}

void Animal::StopEating()
{
    // The flag is cleared before the manufacturer is told, so IsEating is already false inside
    // that call.
    _isEating = false;
    if (_manufacturer != nullptr)
        _manufacturer->ActionAfterGenerateItem();
}

void Animal::PlayUnlockAnimation()
{
    // A bounce already running ends first, so the pen's own scale is what it returns to.
    _unlockTween.Kill(true);
    Engine::Transform* pen = &transform();
    // Read before the scale is set to zero, because it is the value the bounce ends on.
    const Engine::Vector3 scale = pen->localScale();
    pen->SetLocalScale(Engine::Vector3::zero());
    _unlockTween = Engine::Tween::To([pen] { return pen->localScale(); }, [pen](Engine::Vector3 aValue) { pen->SetLocalScale(aValue); }, scale,
                                     UnlockDuration)
                       .SetEase(Engine::Ease::OutBounce)
                       .SetLink(this)
                       .OnComplete([this] { Initialize(); });
}

IAssistantTray* Animal::FeedTray() const { return _startContainer; }

IAssistantTray* Animal::ProduceTray() const { return _endContainer; }

// The species is looked up in Initialize, so until then this gives the default type even on a
// complete pen.
ItemType Animal::ProductType() const { return _manufacturer != nullptr ? _manufacturer->Type() : ItemType{}; }
