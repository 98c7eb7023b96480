#pragma once

#include "contracts/ItemType.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Item;
class MultilineConveyor;

/// The machine of a recipe line: it swallows the items that its input segments carry into
/// its trigger and, for every `_numberItemsMachineOperation` of them, puts one new item of
/// `_itemType` (at stage 0) onto its output segment.
///
/// A swallowed item leaves its segment and goes back to the pool at once; the machine only
/// counts it towards the next product. (Holding swallowed items until their batch is
/// complete would leave them inactive, which the pool reads as free: it could hand one out
/// again, and the machine would later pull it from under its new holder.)
///
/// Only items on one of `_inputConveyor` are swallowed: the products it makes, and items
/// carried past it on a stack, are left alone. The machine sits on the object of its
/// trigger collider.
class FactoryMachine : public Engine::Behaviour {
public:
    [[nodiscard]] ::ItemType ItemType() const noexcept { return _itemType; }
    [[nodiscard]] int NumberItemsMachineOperation() const noexcept { return _numberItemsMachineOperation; }
    /// Items swallowed since the last product (0 to `_numberItemsMachineOperation` - 1).
    [[nodiscard]] int SwallowedCount() const noexcept { return _swallowedCount; }
    [[nodiscard]] MultilineConveyor* OutputConveyor() const noexcept { return _outputConveyor; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& aOther) override;

    static void Describe(Engine::TypeBuilder<FactoryMachine>& aType);

private:
    [[nodiscard]] bool IsOnInputConveyor(const Item& aItem) const;
    void Swallow(Item& aItem);
    void MakeProduct();
    void RestartEffects();

    std::vector<Engine::ParticleSystem*> _particleSystem; ///< restarted whenever an item enters
    std::vector<MultilineConveyor*> _inputConveyor;
    MultilineConveyor* _outputConveyor = nullptr;
    ::ItemType _itemType = ::ItemType::Agriculture_Flour;
    int _numberItemsMachineOperation = 1; ///< input items per product
    int _swallowedCount = 0;
};
