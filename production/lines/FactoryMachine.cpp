/*
 * Turns trigger contacts into a count of consumed items and the count into products.
 * OnTriggerEnter filters the collider down to an item on an input segment, Swallow takes it off
 * the belt and counts it, and MakeProduct runs once the count reaches the batch size. The effects
 * restart for each swallowed item, whether or not it completed a batch. Awake must have corrected
 * the batch size before the first contact.
 */
#include "production/lines/FactoryMachine.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/Collider.h"
#include "production/conveyors/MultilineConveyor.h"

#include <string>

void FactoryMachine::Awake()
{
    // With a batch size of 0 each item would make a product while subtracting nothing, so the
    // count would grow without end.
    if (_numberItemsMachineOperation < 1) {
        Engine::LogConsole::LogError("FactoryMachine " + gameObject().name() + ": _numberItemsMachineOperation must be at least 1, found " +
                                     std::to_string(_numberItemsMachineOperation) + "; using 1");
        _numberItemsMachineOperation = 1;
    }
    if (_outputConveyor == nullptr)
        Engine::LogConsole::LogError("FactoryMachine " + gameObject().name() + ": _outputConveyor is not set; products stay in the machine");
}

void FactoryMachine::OnTriggerEnter(Engine::Collider& aOther)
{
    Item* item = aOther.gameObject().GetComponent<Item>();
    if (item == nullptr || !IsOnInputConveyor(*item))
        return;
    Swallow(*item);
    if (_swallowedCount >= _numberItemsMachineOperation) {
        // With a batch size of 3, the third item brings the count to 3 and this returns it to 0.
        // The batch is spent before MakeProduct runs, so a product that can't be made is not
        // retried with the next item.
        _swallowedCount -= _numberItemsMachineOperation;
        MakeProduct();
    }
    RestartEffects();
}

bool FactoryMachine::IsOnInputConveyor(const Item& aItem) const
{
    for (const MultilineConveyor* input : _inputConveyor)
        if (input != nullptr && input->Contains(aItem))
            return true;
    return false;
}

void FactoryMachine::Swallow(Item& aItem)
{
    // The item is taken off every input segment, not just the first one found to contain it.
    for (MultilineConveyor* input : _inputConveyor)
        if (input != nullptr)
            input->RemoveItemFromConveyor(aItem);
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        aItem.transform().SetParent(&pooler->transform(), true);
    aItem.gameObject().SetActive(false);
    ++_swallowedCount;
}

void FactoryMachine::MakeProduct()
{
    if (_outputConveyor == nullptr)
        return;
    Item* product = PrefabFactory::SpawnItem(_itemType);
    if (product == nullptr) {
        Engine::LogConsole::LogError("FactoryMachine " + gameObject().name() + ": could not spawn " + std::string(ItemTypeName(_itemType)));
        return;
    }
    // Pooled items keep the stage they were sold at; a fresh product starts at stage 0.
    product->Reset();
    Engine::Transform* origin = _outputConveyor->ConveyorOrigin();
    // The pose is set before activation, so an inactive product first appears at the segment's
    // origin and not where it last lay.
    product->transform().SetParent(origin, false);
    product->transform().SetLocalPosition(Engine::Vector3::zero());
    product->transform().SetLocalRotation(Engine::Quaternion::identity());
    product->gameObject().SetActive(true);
    _outputConveyor->AddItemToConveyor(*product);
}

void FactoryMachine::RestartEffects()
{
    for (Engine::ParticleSystem* effect : _particleSystem) {
        if (effect == nullptr)
            continue;
        effect->Stop();
        effect->Play();
    }
}

void FactoryMachine::Describe(Engine::TypeBuilder<FactoryMachine>& aType)
{
    aType.Field("_particleSystem", &FactoryMachine::_particleSystem)
        .Field("_inputConveyor", &FactoryMachine::_inputConveyor)
        .Field("_outputConveyor", &FactoryMachine::_outputConveyor)
        .Field("_itemType", &FactoryMachine::_itemType)
        .Field("_numberItemsMachineOperation", &FactoryMachine::_numberItemsMachineOperation);
}
