#pragma once

#include "assistants/IModifiedState.h"
#include "assistants/ModifiedFinder.h"
#include "contracts/ItemType.h"

class Assistant;
class ModifiedPorterMilk;

/// A state of the milk porter's finder.
class IModifiedPorteMilkState : public IModifiedState {
public:
    virtual void Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant) = 0;
};

/// Brings hay to every cow that can eat; with full hands and no such cow throws the hay
/// away. Then on to collecting milk.
class FeedingCow final : public IModifiedPorteMilkState {
public:
    void Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Agriculture_Hay;
};

/// With milk in hand: heads for an unlimited drop point. Without: back to collecting hay.
class MilkProcessing final : public IModifiedPorteMilkState {
public:
    void Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant) override;
};

/// With room: heads for the milk `Pickup` trays, one per free place. Full: on to processing.
class CollectingResourcesMilk final : public IModifiedPorteMilkState {
public:
    void Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::MilkPack;
};

/// Heads for the hay sources, one per free place. Full: on to feeding.
class CollectingResourcesHay final : public IModifiedPorteMilkState {
public:
    void Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant) override;

private:
    ItemType _itemType = ItemType::Agriculture_Hay;
};

/// A milk porter: first brings hay to the cows, then takes the milk away.
class ModifiedPorterMilk final : public ModifiedFinder<IModifiedPorteMilkState> {
public:
    void FindTargets(Assistant& aAssistant) override;
    void Start() override;
};
